// Gorvan's sheets through the exports, operated by the UI driver in a Chinese session (the
// plug-in's texts are Chinese only).
#include <cstring>
#include <fstream>

#include "../SheetFixture.h"
#include "classlib/collections.h"
#include "classlib/file.h"
#include "resource.h"
// After resource.h:
#include "../older/NetworkPageCases.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kInfoPage = 0, kNetPage = 1, kPortPage = 2;
constexpr int kLoadDefaultButton = 100, kSaveDefaultButton = 101;

class GorvanSheets : public SheetTest {
 protected:
  GorvanSheets() { dll = "Gorvan.dll"; }

  static HWND WaitForSheet(const char* caption) { return ui::WaitForWindow("#32770", caption, 15000); }

  // Sets the device's network record before the export reads it.
  void SetDeviceNet(const std::function<void(zenta::NetSetting&)>& change) {
    SentRecords r = DeviceRecords();
    change(r.net[0]);
    SetDeviceRecords(r);
  }
  void RunSetting(bool second, const std::function<void()>& script) {
    if (second) RunSetting2(script);
    else RunSetting1(script);
  }
  // Sets the device's one connection and serial record before the export reads them.
  void SetDevice(const std::function<void(zenta::SocketSetting&, zenta::PortSetting&)>& change) {
    SentRecords r = DeviceRecords();
    change(r.sockets[0], r.ports[0]);
    SetDeviceRecords(r);
  }
};

std::string NamesFile() { return HostDirectory() + "name.dat"; }

long FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : -1;
}

void WriteNames(const std::vector<std::pair<const char*, const char*>>& pairs) {
  CMapStringToString map(10);
  for (const auto& p : pairs) map.SetAt(p.first, p.second);
  CFile file;
  ASSERT_TRUE(file.Open(NamesFile().c_str(), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store, 512);
  map.Serialize(ar);
  ar.Close();
}

// The pairs the archive at the start of name.dat holds, as any reader of the file sees them.
std::map<std::string, std::string> ReadNames() {
  std::map<std::string, std::string> pairs;
  CFile file;
  if (!file.Open(NamesFile().c_str(), CFile::modeRead)) return pairs;
  CArchive ar(&file, CArchive::load, 512);
  CMapStringToString map(10);
  EXPECT_TRUE(map.Serialize(ar));
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    pairs[static_cast<const char*>(key)] = static_cast<const char*>(value);
  }
  return pairs;
}

}  // namespace

// A shorter names archive written over a longer name.dat: the file keeps its size, the archive
// at its start holds exactly the saved pairs, and Gorvan and AmbrelQx both read exactly those.
TEST_F(GorvanSheets, ShorterNamesSavedOverALongerFileAreReadExactlyByEveryPlugIn) {
  WriteNames({{"DEV-1", "Boiler room gateway"}, {"OTHER-7", "Dock"}});
  const long before = FileSize(NamesFile());
  RunSetting1([&] {
    HWND sheet = WaitForSheet("参数设置");
    EXPECT_EQ(ui::GetText(ui::Control(sheet, IDC_INFO_NAME)), "Boiler room gateway");
    ui::SetText(ui::Control(sheet, IDC_INFO_NAME), "Hall");
    ui::Snapshot(sheet, "gorvan-setting1-info");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Name, "Hall");
  EXPECT_EQ(FileSize(NamesFile()), before) << "the file is overwritten in place, not shortened";
  const std::map<std::string, std::string> expected = {{"DEV-1", "Hall"}, {"OTHER-7", "Dock"}};
  EXPECT_EQ(ReadNames(), expected);

  // The second-generation plug-in reads the same file after its own successful apply.
  auto other = LoadPlugin("AmbrelQx.dll");
  ASSERT_NE(other, nullptr);
  zenta::DeviceEntry e = MakeEntry("DEV-1");
  strcpy(e.Name, "stale");
  other->DefaultSetting(&e);
  ASSERT_EQ(e.Result, 1);
  EXPECT_STREQ(e.Name, "Hall");
}

// The serial page shows what the device holds and OK writes back what it shows, or keeps a value
// that no list item shows.
TEST_F(GorvanSheets, SerialPageValueTable) {
  struct Case {
    const char* name;
    int workMode, baud, dataBits, parity, stopBits, flow;
    // shown
    int workModeIndex;
    const char *baudText, *dataBitsText, *parityText, *flowText;
    // written back
    int sentWorkMode, sentBaud, sentDataBits, sentParity, sentFlow;
  };
  const Case cases[] = {
      {"mark", 0, 9600, 8, 3, 1, 0, 0, "9600", "8", "标记", "无流量控制", 0, 9600, 8, 3, 0},
      {"space", 1, 9600, 8, 4, 1, 1, 1, "9600", "8", "空格", "RTS / CTS", 1, 9600, 8, 4, 1},
      {"parity 9", 2, 9600, 8, 9, 1, 3, 2, "9600", "8", "无", "XON /XOFF", 2, 9600, 8, 0, 2},
      {"flow -1", 0, 9600, 8, 0, 1, -1, 0, "9600", "8", "无", "XON /XOFF", 0, 9600, 8, 0, 2},
      {"baud 96", 0, 96, 8, 1, 1, 0, 0, "9600", "8", "奇校验", "无流量控制", 0, 9600, 8, 1, 0},
      {"baud 300", 0, 300, 8, 2, 1, 0, 0, "", "8", "偶校验", "无流量控制", 0, 300, 8, 2, 0},
      {"data bits 7", 0, 9600, 7, 0, 1, 0, 0, "9600", "", "无", "无流量控制", 0, 9600, 7, 0, 0},
      {"work mode 5", 5, 9600, 8, 0, 2, 0, -1, "9600", "8", "无", "无流量控制", 5, 9600, 8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingSim_ClearLog();
    SetDevice([&](zenta::SocketSetting& s, zenta::PortSetting& p) {
      s.WorkMode = c.workMode;
      s.LocalPort = 4001;
      s.PeerPort = 4002;
      strcpy(s.PeerAddr, "10.0.0.9");
      p.Baudrate = c.baud;
      p.Databit = c.dataBits;
      p.Parity = c.parity;
      p.Stopbit = c.stopBits;
      p.FlowCtrl = c.flow;
    });
    entry = MakeEntry("DEV-1");
    RunSetting1([&] {
      HWND sheet = WaitForSheet("参数设置");
      ui::SelectPage(sheet, kPortPage);
      HWND page = ui::ActivePage(sheet);
      EXPECT_EQ(ui::ComboSelection(ui::Control(page, IDC_COM_WORK_MODE)), c.workModeIndex);
      EXPECT_EQ(ui::ComboText(ui::Control(page, IDC_COM_BAUD)), c.baudText);
      EXPECT_EQ(ui::ComboText(ui::Control(page, IDC_COM_DATA_BITS)), c.dataBitsText);
      EXPECT_EQ(ui::ComboText(ui::Control(page, IDC_COM_PARITY)), c.parityText);
      EXPECT_EQ(ui::ComboText(ui::Control(page, IDC_COM_FLOW_CTRL)), c.flowText);
      // The controls are filled whatever the work mode.
      EXPECT_EQ(ui::GetText(ui::Control(page, IDC_COM_DEVICE_PORT)), "4001");
      EXPECT_EQ(ui::IpAddressText(ui::Control(page, IDC_COM_SERVER_ADDRESS)), "10.0.0.9");
      // "Tcp Server" disables the server controls, every other mode (no selection too) enables them.
      const bool server = c.workModeIndex != 1;
      EXPECT_EQ(ui::IsEnabled(ui::Control(page, IDC_COM_SERVER_ADDRESS)), server);
      EXPECT_EQ(ui::IsEnabled(ui::Control(page, IDC_COM_SERVER_PORT)), server);
      EXPECT_EQ(ui::IsEnabled(ui::Control(page, IDC_COM_LOCAL_IP)), server);
      if (c.workMode == 2) ui::Snapshot(sheet, "gorvan-setting1-port-udp");
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    ASSERT_EQ(entry.Result, 1);
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 1u);
    EXPECT_EQ(sent.sockets[0].WorkMode, c.sentWorkMode);
    EXPECT_EQ(sent.sockets[0].LocalPort, 4001);
    EXPECT_EQ(sent.sockets[0].PeerPort, 4002);
    EXPECT_STREQ(sent.sockets[0].PeerAddr, "10.0.0.9");
    EXPECT_EQ(sent.ports[0].Baudrate, c.sentBaud);
    EXPECT_EQ(sent.ports[0].Databit, c.sentDataBits);
    EXPECT_EQ(sent.ports[0].Parity, c.sentParity);
    EXPECT_EQ(sent.ports[0].FlowCtrl, c.sentFlow);
    EXPECT_EQ(sent.ports[0].Stopbit, c.stopBits);
  }
}

// Ports 0, 65536 and "abc" are refused with the older class library's prompts and keep the sheet
// open; 1 and 65535 are accepted.
TEST_F(GorvanSheets, PortsOutsideOneTo65535AreRefusedWithTheOlderPrompts) {
  struct Refused {
    int control;
    const char* text;
    const char* prompt;
  };
  const Refused refused[] = {
      {IDC_COM_DEVICE_PORT, "0", "Please enter an integer between 1 and 65535."},
      {IDC_COM_DEVICE_PORT, "65536", "Please enter an integer between 1 and 65535."},
      {IDC_COM_DEVICE_PORT, "abc", "Please enter an integer."},
      {IDC_COM_SERVER_PORT, "0", "Please enter an integer between 1 and 65535."},
      {IDC_COM_SERVER_PORT, "abc", "Please enter an integer."},
  };
  RunSetting1([&] {
    HWND sheet = WaitForSheet("参数设置");
    ui::SelectPage(sheet, kPortPage);
    HWND page = ui::ActivePage(sheet);
    for (const Refused& r : refused) {
      ui::SetText(ui::Control(page, IDC_COM_DEVICE_PORT), "8000");
      ui::SetText(ui::Control(page, IDC_COM_SERVER_PORT), "8001");
      ui::SetText(ui::Control(page, r.control), r.text);
      ui::PressSheetButton(sheet, PSBTN_OK);
      ui::MessageBoxInfo box = ui::WaitForMessageBox();
      EXPECT_EQ(box.text, r.prompt) << r.text;
      if (r.control == IDC_COM_DEVICE_PORT && r.text[0] == '6') ui::Snapshot(box.window, "gorvan-port-prompt");
      ui::AnswerMessageBox(box, IDOK);
      EXPECT_TRUE(IsWindow(sheet)) << "the sheet stays open";
    }
    ui::SetText(ui::Control(page, IDC_COM_DEVICE_PORT), "1");
    ui::SetText(ui::Control(page, IDC_COM_SERVER_PORT), "65535");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  EXPECT_EQ(sent.sockets[0].LocalPort, 1);
  EXPECT_EQ(sent.sockets[0].PeerPort, 65535);
}

// The status page shows the connection only for Connected 1, and the information page picks up
// a rename in name.dat within a tick of the poll.
TEST_F(GorvanSheets, StatusShowsConnectionOnlyForOneAndFollowsNameFile) {
  WriteNames({{"DEV-1", "Before"}});
  auto setConnected = [](int connected) {
    SettingSimDevice dev;
    ASSERT_EQ(SettingSim_GetDevice("DEV-1", &dev), 1);
    std::vector<zenta::NetStatus> net(static_cast<size_t>(dev.NetCount));
    std::vector<zenta::SocketStatus> sockets(static_cast<size_t>(dev.SocketCount));
    std::vector<zenta::PortStatus> ports(static_cast<size_t>(dev.PortCount));
    ASSERT_EQ(SettingSim_GetStatus("DEV-1", net.data(), dev.NetCount, sockets.data(), dev.SocketCount, ports.data(),
                                   dev.PortCount),
              1);
    sockets[0].Connected = connected;
    strcpy(sockets[0].ConnectedPeerAddr, "10.9.8.7");
    sockets[0].ConnectedPeerPort = 5555;
    ASSERT_EQ(SettingSim_SetStatus("DEV-1", net.data(), dev.NetCount, sockets.data(), dev.SocketCount, ports.data(),
                                   dev.PortCount),
              1);
  };
  setConnected(1);
  Run(
      [&] {
        HWND sheet = WaitForSheet("参数状态");
        EXPECT_EQ(ui::GetText(ui::Control(ui::ActivePage(sheet), IDC_QINFO_NAME)), "Before");
        WriteNames({{"DEV-1", "After"}});
        Sleep(1200);
        EXPECT_EQ(ui::GetText(ui::Control(ui::ActivePage(sheet), IDC_QINFO_NAME)), "After");
        ui::SelectPage(sheet, 2);
        HWND page = ui::ActivePage(sheet);
        struct Step {
          int connected;
          const char *state, *peer, *port;
        };
        for (const Step& s : {Step{1, "连接", "10.9.8.7", "5555"}, Step{0, "未连接", "", ""},
                              Step{2, "未连接", "", ""}, Step{1, "连接", "10.9.8.7", "5555"}}) {
          setConnected(s.connected);
          Sleep(1200);
          EXPECT_EQ(ui::GetText(ui::Control(page, IDC_QCOM_STATE)), s.state) << s.connected;
          EXPECT_EQ(ui::GetText(ui::Control(page, IDC_QCOM_PEER_ADDR)), s.peer) << s.connected;
          EXPECT_EQ(ui::GetText(ui::Control(page, IDC_QCOM_PEER_PORT)), s.port) << s.connected;
        }
        ui::Snapshot(sheet, "gorvan-status-port");
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->QueryStatus(&entry); });
  EXPECT_EQ(entry.Result, 77);
}

// The defaults file from both setting sheets: Save Default writes the record's UseSocket (the port
// page never opened, so Setting2's page does not set it to 0); Load Default takes the file's
// serial and connection values but leaves the device's DNS and serial mode in the records, even
// where the file holds keys for them.
TEST_F(GorvanSheets, DefaultsKeepDnsAndSerialModeAndTheRecordsUseFlag) {
  const std::string ini = HostDirectory() + "Default\\001A.ini";
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "Setting2" : "Setting1");
    RemoveHostFiles();
    SettingSim_ClearLog();
    entry = MakeEntry("DEV-1");
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    SetDeviceNet([](zenta::NetSetting& n) { zenta::SetText(n.DNS, "192.168.1.53"); });
    SetDevice([](zenta::SocketSetting& s, zenta::PortSetting& p) {
      s.UseSocket = 1;
      p.WorkMode = 3;
    });
    int savedUseSocket = -2;
    RunSetting(second, [&] {
      HWND sheet = WaitForSheet("参数设置");
      ui::ClickId(sheet, kSaveDefaultButton);
      ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
      ui::Sync(sheet);  // the other keys follow the message
      savedUseSocket = GetPrivateProfileIntA("Socket", "UseSocket", -1, ini.c_str());
      WritePrivateProfileStringA("Network", "DNS", "1.2.3.4", ini.c_str());
      WritePrivateProfileStringA("COM", "WorkMode", "2", ini.c_str());
      WritePrivateProfileStringA("COM", "Baudrate", "19200", ini.c_str());
      WritePrivateProfileStringA("Socket", "LocalPort", "4321", ini.c_str());
      ui::ClickId(sheet, kLoadDefaultButton);
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_EQ(savedUseSocket, 1);
    ASSERT_EQ(entry.Result, 1);
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 1u);
    EXPECT_STREQ(sent.net[0].DNS, "192.168.1.53");
    EXPECT_EQ(sent.ports[0].WorkMode, 3);
    EXPECT_EQ(sent.ports[0].Baudrate, 19200);
    EXPECT_EQ(sent.sockets[0].LocalPort, 4321);
    EXPECT_EQ(sent.sockets[0].UseSocket, 1);
  }
}

// The network page of both sheets (no DNS control: the device's DNS goes back unchanged).
TEST_F(GorvanSheets, NetworkPageCases) {
  for (bool second : {false, true}) {
    for (const oldertest::NetPageCase& c : oldertest::kNetPageCases) {
      SCOPED_TRACE(second ? "Setting2" : "Setting1");
      SettingSim_ClearLog();
      entry = MakeEntry("DEV-1");
      SetDeviceNet([&](zenta::NetSetting& n) { oldertest::SetDeviceNet(n, c.deviceStatic); });
      oldertest::NetPageSeen seen;
      RunSetting(second, [&] {
        HWND sheet = WaitForSheet("参数设置");
        ui::SelectPage(sheet, kNetPage);
        seen = oldertest::DriveNetPage(sheet, c, 0);
        ui::PressSheetButton(sheet, PSBTN_OK);
      });
      ASSERT_EQ(entry.Result, 1);
      SentRecords sent = LastSent();
      ASSERT_EQ(sent.net.size(), 1u);
      oldertest::ExpectNetPage(c, seen, sent.net[0], false);
    }
  }
}

// Without a model text the information page still shows the device's address, version and the
// name from name.dat, and OK keeps that name there and in the entry.
TEST_F(GorvanSheets, InformationPageWhenTheModelTextFails) {
  WriteNames({{"DEV-1", "Stored"}, {"OTHER-7", "Dock"}});
  SettingSim_FailAlways(SettingSimCall_GetModelString, 1);
  std::string model = "x", mac, name;
  RunSetting1([&] {
    HWND sheet = WaitForSheet("参数设置");
    model = ui::GetText(ui::Control(sheet, IDC_INFO_MODEL));
    mac = ui::GetText(ui::Control(sheet, IDC_INFO_MAC));
    name = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(model, "");
  EXPECT_EQ(mac, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(name, "Stored");
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Name, "Stored");
  EXPECT_EQ(ReadNames(), (std::map<std::string, std::string>{{"DEV-1", "Stored"}, {"OTHER-7", "Dock"}}));
}

// In "Tcp Server" the server address and port are disabled: a server port of 0 from the device
// is not checked, OK closes the sheet and the device gets the port and address back as read.
TEST_F(GorvanSheets, DisabledServerPortIsNeitherCheckedNorStored) {
  SetDevice([](zenta::SocketSetting& s, zenta::PortSetting&) {
    s.WorkMode = 1;
    s.LocalPort = 4001;
    s.PeerPort = 0;
    strcpy(s.PeerAddr, "10.0.0.9");
  });
  bool portEnabled = true;
  RunSetting1([&] {
    HWND sheet = WaitForSheet("参数设置");
    ui::SelectPage(sheet, kPortPage);
    HWND page = ui::ActivePage(sheet);
    portEnabled = ui::IsEnabled(ui::Control(page, IDC_COM_SERVER_PORT));
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::WaitForClose(sheet);  // a range prompt would keep the sheet open
  });
  EXPECT_FALSE(portEnabled);
  ASSERT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 1u);
  EXPECT_EQ(sent.sockets[0].PeerPort, 0);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "10.0.0.9");
  EXPECT_EQ(sent.sockets[0].LocalPort, 4001);
}

// Save Default from either sheet writes Gorvan's keys only, in the file's order: "Network"
// without "DNS", "COM" without the serial mode, and "UseSocket" as the record holds it.
TEST_F(GorvanSheets, SaveDefaultWritesGorvansKeysInOrder) {
  SentRecords device = DeviceRecords();
  strcpy(device.net[0].DNS, "10.9.9.9");
  device.ports[0].WorkMode = 3;
  device.sockets[0].UseSocket = 1;
  SetDeviceRecords(device);
  const std::vector<std::string> expected = {
      "[Network]", "UseStaticIp", "Addr", "NetMask", "Gateway", "[COM]", "FlowCtrl", "Baudrate", "Databit",
      "Parity", "Stopbit", "MaxFrameLength", "IntervalTimeout", "[Socket]", "LocalPort", "PeerAddr", "PeerPort",
      "WorkMode", "UseSocket"};
  const std::string path = HostDirectory() + "Default\\001A.ini";
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "Setting2" : "Setting1");
    RemoveHostFiles();
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    entry = MakeEntry("DEV-1");
    auto script = [&] {
      HWND sheet = WaitForSheet("参数设置");
      ui::ClickId(sheet, 101);  // Save Default
      ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (second)
      RunSetting2(script);
    else
      RunSetting1(script);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(GetPrivateProfileIntA("Socket", "UseSocket", -1, path.c_str()), 1);
  }
}
