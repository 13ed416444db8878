// Setting1 and Setting2 of Faltor.dll with the real sheets, operated by the UI driver.
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FaltorSheetTest.h"
#include "resource.h"
// After resource.h:
#include "NetworkPageCases.h"

using namespace plugintest;
using namespace faltortest;
namespace ui = uidriver;

namespace {

class FaltorSettingSheets : public FaltorSheetTest {};

struct ModeCase {
  int mode;
  bool server, serverPort, localIp, box;  // the server edit, its port edit, the local-address button, the use box
};

std::string ReadDefaults() {
  std::ifstream in(HostDirectory() + "Default\\001A.ini", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Every page edited, then OK: the name stored, the records written and applied once each.
TEST_F(FaltorSettingSheets, Setting1EditsEveryPageAndWrites) {
  std::vector<std::string> tabs;
  std::string model, mac, version, name;
  int parityShown = -2;
  std::vector<ModeCase> seen;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    tabs = ui::TabTitles(sheet);
    ui::Snapshot(sheet, "faltor-setting1-info");
    model = ui::GetText(ui::Control(sheet, IDC_INFO_MODEL));
    mac = ui::GetText(ui::Control(sheet, IDC_INFO_MAC));
    version = ui::GetText(ui::Control(sheet, IDC_INFO_VERSION));
    name = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    ui::SetText(ui::Control(sheet, IDC_INFO_NAME), "Line 7");
    ui::SelectPage(sheet, kNetPage);
    ui::Snapshot(sheet, "faltor-setting1-network");
    ui::SetIpAddress(ui::Control(sheet, IDC_NET_GATEWAY), 192, 168, 1, 254);
    ui::SelectPage(sheet, kComPage);
    ui::Snapshot(sheet, "faltor-setting1-port");
    parityShown = ui::ComboSelection(ui::Control(sheet, IDC_COM_PARITY));
    // The work-mode enable table of the four modes.
    for (int mode : {1, 2, 3, 0}) {
      ui::SelectComboIndex(ui::Control(sheet, IDC_COM_WORK_MODE), mode);
      seen.push_back({mode, ui::IsEnabled(ui::Control(sheet, IDC_COM_SERVER)),
                      ui::IsEnabled(ui::Control(sheet, IDC_COM_SERVER_PORT)),
                      ui::IsEnabled(ui::Control(sheet, IDC_COM_LOCAL_IP)),
                      ui::IsEnabled(ui::Control(sheet, IDC_COM_USE_VIRTUAL_PORT))});
    }
    ui::SelectComboIndex(ui::Control(sheet, IDC_COM_PARITY), 2);  // space
    ui::SelectComboIndex(ui::Control(sheet, IDC_COM_BAUD), 10);   // 115200
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER), "10.9.8.7");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(tabs.size(), 3u);
  if (ChineseSession()) {
    EXPECT_EQ(tabs[0], "信息");
    EXPECT_EQ(tabs[1], "Zenta网络参数");
    EXPECT_EQ(tabs[2], "串口1参数设置");
  }
  EXPECT_EQ(model, "Zenta-AmbrelQx");
  EXPECT_EQ(mac, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(version, "1.2.3.4");
  EXPECT_EQ(name, "host-name");
  EXPECT_EQ(parityShown, 3);  // mark
  const ModeCase expected[] = {{1, false, false, false, true}, {2, true, true, true, false},
                               {3, false, false, false, false}, {0, true, true, true, true}};
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].server, expected[i].server) << "mode " << expected[i].mode;
    EXPECT_EQ(seen[i].serverPort, expected[i].serverPort) << "mode " << expected[i].mode;
    EXPECT_EQ(seen[i].localIp, expected[i].localIp) << "mode " << expected[i].mode;
    EXPECT_EQ(seen[i].box, expected[i].box) << "mode " << expected[i].mode;
  }

  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "192.168.1.200");
  EXPECT_STREQ(entry.Name, "Line 7");
  auto names = LogOf(SettingSimCall_SetZentaName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_STREQ(names[0].Text1, "Line 7");
  EXPECT_EQ(names[0].TimeoutMs, 500);
  ASSERT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
  ASSERT_EQ(LogOf(SettingSimCall_ApplySetting).size(), 1u);
  EXPECT_EQ(LogOf(SettingSimCall_GetDeviceInfo).at(0).TimeoutMs, 500);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_STREQ(sent.net[0].Gateway, "192.168.1.254");
  EXPECT_STREQ(sent.net[0].DNS, "192.168.1.53");
  EXPECT_EQ(sent.ports[0].Parity, 4);  // space
  EXPECT_EQ(sent.ports[0].Baudrate, 115200);
  EXPECT_EQ(sent.ports[0].FlowCtrl, 1);
  EXPECT_EQ(sent.sockets[0].WorkMode, 0);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "10.9.8.7");
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
}

// A parity that is no code shows "无" (none) and is saved as 0; the flow list follows the serial
// mode and keeps its value while disabled.
TEST_F(FaltorSettingSheets, UnknownParityShowsNoneAndFlowFollowsTheSerialMode) {
  SetDevice([](zenta::NetSetting&, zenta::SocketSetting&, zenta::PortSetting& p) { p.Parity = 9; });
  int parityShown = -2;
  bool flowAt232 = false, flowAt485 = true;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    parityShown = ui::ComboSelection(ui::Control(sheet, IDC_COM_PARITY));
    flowAt232 = ui::IsEnabled(ui::Control(sheet, IDC_COM_FLOW_CTRL));
    ui::SelectComboIndex(ui::Control(sheet, IDC_COM_SERIAL_MODE), 1);
    flowAt485 = ui::IsEnabled(ui::Control(sheet, IDC_COM_FLOW_CTRL));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(parityShown, 4);  // "无"
  EXPECT_TRUE(flowAt232);
  EXPECT_FALSE(flowAt485);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_EQ(sent.ports[0].Parity, 0);
  EXPECT_EQ(sent.ports[0].WorkMode, 2);
  EXPECT_EQ(sent.ports[0].FlowCtrl, 1);
}

// Load Default bringing a flow value the full page's list has no item for leaves the list as it
// shows it: the item the user picked (the list has no handler, so nothing exchanged it), which
// OK then sends.
TEST_F(FaltorSettingSheets, AnUnlistedFlowValueLeavesTheItemTheUserPicked) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  WritePrivateProfileStringA("COM", "FlowCtrl", "3", (HostDirectory() + "Default\\001A.ini").c_str());
  int picked = -2, afterLoad = -2;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    HWND flow = ui::Control(sheet, IDC_COM_FLOW_CTRL);
    ui::SelectComboIndex(flow, 2);  // "XON /XOFF"; the device has 1
    picked = ui::ComboSelection(flow);
    ui::ClickId(sheet, kLoadDefaultButton);
    afterLoad = ui::ComboSelection(flow);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(afterLoad, 2);
  ASSERT_EQ(entry.Result, 1);
  EXPECT_EQ(LastSent().ports[0].FlowCtrl, 2);
}

// The server text: at most 64 characters typed. Leaving the edit for another control of the sheet
// checks its length: outside 1 to 60 characters message 162, with the text selected and the focus
// back; leaving it for OK or Cancel checks nothing, so Cancel with an empty server closes at once.
TEST_F(FaltorSettingSheets, ServerTextLengthCheck) {
  struct Case {
    size_t length;
    int target;       // a control of the port page, or IDOK / IDCANCEL of the sheet
    bool message;
  };
  const Case cases[] = {
      {61, IDC_COM_DEVICE_PORT, true}, {0, IDC_COM_SERVER_PORT, true}, {60, IDC_COM_DEVICE_PORT, false},
      {1, IDC_COM_SERVER_PORT, false}, {0, IDCANCEL, false},           {0, IDOK, false},
  };
  struct Seen {
    bool message = false, focusBack = false;
    std::string caption, text;
    DWORD selection = 0;
  };
  std::vector<Seen> seen;
  std::string typed;
  bool boxAfterCancel = true;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    HWND server = ui::Control(sheet, IDC_COM_SERVER);
    ui::TypeText(server, std::string(65, 'a'));
    typed = ui::GetText(server);
    for (const Case& c : cases) {
      Seen s;
      ui::SetText(server, std::string(c.length, 'b'));
      ui::Focus(server);
      const bool onSheet = c.target == IDOK || c.target == IDCANCEL;
      ui::Focus(onSheet ? ui::Control(sheet, c.target) : ui::Control(ui::ActivePage(sheet), c.target));
      ui::MessageBoxInfo box;
      s.message = ui::MessageBoxOpen(&box);
      if (s.message) {
        s.caption = box.caption;
        s.text = box.text;
        if (seen.empty()) ui::Snapshot(box.window, "faltor-server-text-message");
        ui::AnswerMessageBox(box, IDOK);
        ui::Sync(sheet);
        s.focusBack = ui::WaitForFocus(server);
        s.selection = static_cast<DWORD>(SendMessageA(server, EM_GETSEL, 0, 0));
      }
      seen.push_back(s);
    }
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
    ui::WaitForClose(sheet);
    boxAfterCancel = ui::MessageBoxOpen();
  });
  EXPECT_EQ(typed.size(), 64u);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    const Seen& s = seen[i];
    SCOPED_TRACE(std::to_string(c.length) + " characters, focus to " + std::to_string(c.target));
    EXPECT_EQ(s.message, c.message);
    if (!c.message || !s.message) continue;
    EXPECT_EQ(s.caption, "Faltor");
    EXPECT_EQ(s.text, Lang("The character number must between 1~60 !", "字符数必须在1~60之间！"));
    EXPECT_TRUE(s.focusBack);
    EXPECT_EQ(LOWORD(s.selection), 0);
    EXPECT_EQ(HIWORD(s.selection), c.length);
  }
  EXPECT_FALSE(boxAfterCancel);
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

// A device whose serial mode is none of the three: both sheets show and keep its connection.
TEST_F(FaltorSettingSheets, SerialModeZeroKeepsServerPortsAndUseFlag) {
  for (bool second : {false, true}) {
    SettingSim_ClearLog();
    SetDevice([](zenta::NetSetting&, zenta::SocketSetting& s, zenta::PortSetting& p) {
      p.WorkMode = 0;
      s.UseSocket = 1;
      zenta::SetText(s.PeerAddr, "keep.example");
      s.LocalPort = 4002;
      s.PeerPort = 5002;
    });
    std::string shown;
    auto script = [&] {
      HWND sheet = WaitForSheet();
      ui::SelectPage(sheet, kComPage);
      ui::Snapshot(sheet, second ? "faltor-setting2-port" : "faltor-setting1-port-mode0");
      shown = ui::GetText(ui::Control(sheet, IDC_COM_SERVER));
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (second) RunSetting2(script); else RunSetting1(script);
    EXPECT_EQ(shown, "keep.example") << second;
    EXPECT_EQ(entry.Result, 1) << second;
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.sockets.size(), 1u);
    EXPECT_STREQ(sent.sockets[0].PeerAddr, "keep.example") << second;
    EXPECT_EQ(sent.sockets[0].LocalPort, 4002) << second;
    EXPECT_EQ(sent.sockets[0].PeerPort, 5002) << second;
    EXPECT_EQ(sent.sockets[0].UseSocket, second ? 0 : 1) << second;  // the reduced page stores 0
    EXPECT_EQ(sent.ports[0].WorkMode, 0) << second;
  }
}

// Setting2: the reduced page fixes the line; a failing apply is reported as 0 after one apply.
TEST_F(FaltorSettingSheets, Setting2FixesTheLineAndReportsAFailedApply) {
  SettingSim_FailOn(SettingSimCall_ApplySetting, 1);
  RunSetting2([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(entry.Result, 0);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).size(), 1u);
  EXPECT_STREQ(entry.Address, "host-address");
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  ExpectFixedLine(sent.ports[0], sent.sockets[0]);
  EXPECT_EQ(sent.ports[0].FlowCtrl, 1);
}

// Save Default from both sheets: the message and its caption, "UseSocket" 0 from Setting2's
// sheet, the record's value from Setting1's; without the Default directory the failure message.
TEST_F(FaltorSettingSheets, SaveDefaultFromBothSheets) {
  SetDevice([](zenta::NetSetting&, zenta::SocketSetting& s, zenta::PortSetting& p) {
    s.UseSocket = 1;
    p.WorkMode = 3;
  });
  struct Case { bool second; bool directory; const char* useSocket; };
  for (const Case& c : {Case{true, true, "UseSocket=0"}, Case{false, true, "UseSocket=1"}, Case{false, false, ""}}) {
    RemoveHostFiles();
    if (c.directory) CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    ui::MessageBoxInfo box;
    auto script = [&] {
      HWND sheet = WaitForSheet();
      ui::ClickId(sheet, kSaveDefaultButton);
      box = ui::WaitForMessageBox();
      ui::AnswerMessageBox(box, IDOK);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (c.second) RunSetting2(script); else RunSetting1(script);
    EXPECT_EQ(box.caption, Lang("Prompt", "提示信息"));
    if (!c.directory) {
      EXPECT_EQ(box.text, Lang("Default setting is saved failed !", "默认参数保存失败！"));
      continue;
    }
    EXPECT_EQ(box.text, Lang("Default setting is saved successful !", "默认参数保存成功！"));
    const std::string file = ReadDefaults();
    EXPECT_NE(file.find(c.useSocket), std::string::npos) << c.second;
    // The port page was never opened: the device's serial mode and server go to the file.
    EXPECT_NE(file.find("[COM]"), std::string::npos);
    EXPECT_NE(file.find("WorkMode=3"), std::string::npos);
    EXPECT_NE(file.find("PeerAddr=server.example"), std::string::npos);
    EXPECT_NE(file.find("DNS=192.168.1.53"), std::string::npos);
    EXPECT_EQ(entry.Result, -2);
  }
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

// Load Default shows the file's values on the open pages; the information page keeps the name.
TEST_F(FaltorSettingSheets, LoadDefaultReloadsTheOpenPages) {
  std::string server, baud, name;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    ui::ClickId(sheet, kLoadDefaultButton);
    server = ui::GetText(ui::Control(sheet, IDC_COM_SERVER));
    baud = ui::ComboText(ui::Control(sheet, IDC_COM_BAUD));
    ui::SelectPage(sheet, kInfoPage);
    name = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(server, "10.1.1.1");
  EXPECT_EQ(baud, "9600");
  EXPECT_EQ(name, "host-name");
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.net.size(), 1u);
  EXPECT_STREQ(sent.net[0].Addr, "10.1.1.10");
  EXPECT_EQ(sent.sockets[0].LocalPort, 8000);
}

// Without a model text the information page still shows the device's name, so OK keeps it.
TEST_F(FaltorSettingSheets, NameShownWhenTheModelTextFails) {
  SettingSim_FailAlways(SettingSimCall_GetModelString, 1);
  std::string name;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    name = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(name, "host-name");
  auto names = LogOf(SettingSimCall_SetZentaName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_STREQ(names[0].Text1, "host-name");
}

// A check that fails on saving leaves the records as they were; the server port is checked
// against 0 to 65535; a work mode the list lacks is kept.
TEST_F(FaltorSettingSheets, FailedChecksLeaveTheRecordsUntouched) {
  SetDevice([](zenta::NetSetting&, zenta::SocketSetting& s, zenta::PortSetting&) { s.WorkMode = 7; });
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  std::string rangePrompt, serverPortPrompt;
  int workModeShown = -2;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    workModeShown = ui::ComboSelection(ui::Control(sheet, IDC_COM_WORK_MODE));
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER), "changed.example");
    ui::SetText(ui::Control(sheet, IDC_COM_DEVICE_PORT), "0");
    ui::ClickId(sheet, kSaveDefaultButton);
    ui::MessageBoxInfo prompt = ui::WaitForMessageBox();
    rangePrompt = prompt.text;
    ui::AnswerMessageBox(prompt, IDOK);
    ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);  // Save Default's own message
    ui::SetText(ui::Control(sheet, IDC_COM_DEVICE_PORT), "4001");
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER_PORT), "70000");
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::MessageBoxInfo portPrompt = ui::WaitForMessageBox();
    serverPortPrompt = portPrompt.text;
    ui::AnswerMessageBox(portPrompt, IDOK);
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER_PORT), "5001");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(workModeShown, -1);
  EXPECT_NE(rangePrompt.find("65535"), std::string::npos) << rangePrompt;
  EXPECT_NE(serverPortPrompt.find("65535"), std::string::npos) << serverPortPrompt;
  std::ifstream in(HostDirectory() + "Default\\001A.ini", std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_NE(file.str().find("PeerAddr=server.example"), std::string::npos);  // not "changed.example"
  EXPECT_NE(file.str().find("LocalPort=4001"), std::string::npos);
  EXPECT_EQ(entry.Result, 1);
  ASSERT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 1u);
  EXPECT_EQ(sent.sockets[0].WorkMode, 7);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "changed.example");
  EXPECT_EQ(sent.sockets[0].PeerPort, 5001);
}

// A new name joins the names file without losing the names other devices have there.
TEST_F(FaltorSettingSheets, NewNameIsMergedIntoTheNamesFile) {
  // One pair "OTHER" -> "Far away" in the archive form of the names map.
  const std::string file = std::string("\x01\x00", 2) + "\x05" "OTHER" "\x08" "Far away";
  WriteTextFile(HostDirectory() + "name.dat", file);
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SetText(ui::Control(sheet, IDC_INFO_NAME), "Renamed");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_STREQ(entry.Name, "Renamed");
  std::ifstream in(HostDirectory() + "name.dat", std::ios::binary);
  std::stringstream names;
  names << in.rdbuf();
  EXPECT_NE(names.str().find("Far away"), std::string::npos);
  EXPECT_NE(names.str().find("Renamed"), std::string::npos);
}

// The reduced page shows every flow value other than 0 and 1 as its last item and saves that;
// Advanced takes the leading numbers of its texts (none: 0) straight into the record.
TEST_F(FaltorSettingSheets, ReducedFlowListAndAdvancedTexts) {
  for (int flow : {7, -1}) {
    SCOPED_TRACE(flow);
    SettingSim_ClearLog();
    SetDevice([flow](zenta::NetSetting&, zenta::SocketSetting&, zenta::PortSetting& p) { p.FlowCtrl = flow; });
    entry = MakeEntry("DEV-1");
    int flowShown = -2;
    RunSetting2([&] {
      HWND sheet = WaitForSheet();
      ui::SelectPage(sheet, kComPage);
      flowShown = ui::ComboSelection(ui::Control(sheet, IDC_COM_FLOW_CTRL));
      ui::Click(ui::Control(sheet, IDC_COM_ADVANCED));
      HWND advanced = WaitForDialogOver(sheet);
      ui::SetText(ui::Control(advanced, IDC_ADV_INTERVAL), "abc");
      ui::SetText(ui::Control(advanced, IDC_ADV_MAX_FRAME), "512 bytes");
      ui::PressOk(advanced);
      ui::WaitForClose(advanced);
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_EQ(flowShown, 2);
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 1u);
    EXPECT_EQ(sent.ports[0].FlowCtrl, 2);
    EXPECT_EQ(sent.ports[0].IntervalTimeout, 0);
    EXPECT_EQ(sent.ports[0].MaxFrameLength, 512);
  }
}

// A name the device refuses is not reported and does not stop the write; after the apply the
// entry's name comes from the names map, which the names file has just refreshed.
TEST_F(FaltorSettingSheets, RefusedNameStillWrites) {
  WriteTextFile(HostDirectory() + "name.dat", std::string("\x01\x00", 2) + "\x05" "DEV-1" "\x09" "From file");
  SettingSim_FailAlways(SettingSimCall_SetZentaName, 1);
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SetText(ui::Control(sheet, IDC_INFO_NAME), "Refused");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Name, "From file");
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
}

// The network page of both sheets: the automatic box, address and mask kept or taken from the
// controls, gateway and DNS from theirs.
TEST_F(FaltorSettingSheets, NetworkPageCases) {
  for (bool second : {false, true}) {
    for (const oldertest::NetPageCase& c : oldertest::kNetPageCases) {
      SCOPED_TRACE(second ? "Setting2" : "Setting1");
      SettingSim_ClearLog();
      entry = MakeEntry("DEV-1");
      SetDevice([&](zenta::NetSetting& n, zenta::SocketSetting&, zenta::PortSetting&) {
        oldertest::SetDeviceNet(n, c.deviceStatic);
      });
      oldertest::NetPageSeen seen;
      auto script = [&] {
        HWND sheet = WaitForSheet();
        ui::SelectPage(sheet, kNetPage);
        seen = oldertest::DriveNetPage(sheet, c, IDC_NET_DNS);
        ui::PressSheetButton(sheet, PSBTN_OK);
      };
      if (second) RunSetting2(script);
      else RunSetting1(script);
      ASSERT_EQ(entry.Result, 1);
      SentRecords sent = LastSent();
      ASSERT_EQ(sent.net.size(), 1u);
      oldertest::ExpectNetPage(c, seen, sent.net[0], true);
    }
  }
}

// Save Default writes the sections and their keys in a fixed order; "UseStaticIp" comes first,
// since its write decides the message.
TEST_F(FaltorSettingSheets, SaveDefaultKeyOrder) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::ClickId(sheet, kSaveDefaultButton);
    ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
    ui::Sync(sheet);  // the other keys follow the message
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(IniLayout(HostDirectory() + "Default\\001A.ini"),
            (std::vector<std::string>{"[Network]", "UseStaticIp", "Addr", "NetMask", "Gateway", "DNS", "[COM]",
                                      "WorkMode", "FlowCtrl", "Baudrate", "Databit", "Parity", "Stopbit",
                                      "MaxFrameLength", "IntervalTimeout", "[Socket]", "LocalPort", "PeerAddr",
                                      "PeerPort", "WorkMode", "UseSocket"}));
}

// With the device port and the server port both out of range, OK prompts for them in the page's
// checking order and puts the focus on the field prompted for: the full page checks the server
// port first, the reduced page the device port.
TEST_F(FaltorSettingSheets, PortChecksFollowThePagesOrder) {
  struct Case {
    bool setting2;
    int first, second;
  };
  const Case cases[] = {{false, IDC_COM_SERVER_PORT, IDC_COM_DEVICE_PORT},
                        {true, IDC_COM_DEVICE_PORT, IDC_COM_SERVER_PORT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting2 ? "Setting2" : "Setting1");
    entry = MakeEntry("DEV-1");
    std::string firstPrompt, secondPrompt;
    bool firstFocused = false, secondFocused = false;
    auto script = [&] {
      HWND sheet = WaitForSheet();
      ui::SelectPage(sheet, kComPage);
      ui::SetText(ui::Control(sheet, IDC_COM_DEVICE_PORT), "0");
      ui::SetText(ui::Control(sheet, IDC_COM_SERVER_PORT), "70000");
      ui::PressSheetButton(sheet, PSBTN_OK);
      ui::MessageBoxInfo prompt = ui::WaitForMessageBox();
      firstPrompt = prompt.text;
      ui::AnswerMessageBox(prompt, IDOK);
      firstFocused = ui::WaitForFocus(ui::Control(sheet, c.first));
      ui::SetText(ui::Control(sheet, c.first), "4001");
      ui::PressSheetButton(sheet, PSBTN_OK);
      prompt = ui::WaitForMessageBox();
      secondPrompt = prompt.text;
      ui::AnswerMessageBox(prompt, IDOK);
      secondFocused = ui::WaitForFocus(ui::Control(sheet, c.second));
      ui::SetText(ui::Control(sheet, c.second), "5001");
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (c.setting2)
      RunSetting2(script);
    else
      RunSetting1(script);
    // The server port's range starts at 0, the device port's at 1.
    const char* serverRange = Lang("between 0 and 65535", "介于 0 和 65535");
    const char* deviceRange = Lang("between 1 and 65535", "介于 1 和 65535");
    const bool serverFirst = c.first == IDC_COM_SERVER_PORT;
    EXPECT_NE(firstPrompt.find(serverFirst ? serverRange : deviceRange), std::string::npos) << firstPrompt;
    EXPECT_NE(secondPrompt.find(serverFirst ? deviceRange : serverRange), std::string::npos) << secondPrompt;
    EXPECT_TRUE(firstFocused);
    EXPECT_TRUE(secondFocused);
    EXPECT_EQ(entry.Result, 1);
  }
}

// Disabled edits are never checked. A device in "UDP_Normal" with a server port out of range and
// a server text filling its whole field opens without a prompt, shows the 63 characters the field
// holds with its NUL, and OK sends both back as they were read; a valid server and port typed and
// then disabled by the work mode are stored as shown.
TEST_F(FaltorSettingSheets, DisabledEditsAreNotCheckedAndKeepWhatWasRead) {
  const std::string fullField(sizeof(zenta::SocketSetting{}.PeerAddr), 'x');
  SetDevice([&](zenta::NetSetting&, zenta::SocketSetting& s, zenta::PortSetting&) {
    s.WorkMode = 3;
    s.PeerPort = 70000;
    memcpy(s.PeerAddr, fullField.data(), fullField.size());
  });
  std::string shown;
  bool promptAtOpen = true, serverEnabled = true;
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    ui::Sync(sheet);
    promptAtOpen = ui::MessageBoxOpen();
    HWND server = ui::Control(sheet, IDC_COM_SERVER);
    shown = ui::GetText(server);
    serverEnabled = ui::IsEnabled(server);
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::WaitForClose(sheet);  // a range prompt would keep the sheet open
  });
  EXPECT_FALSE(promptAtOpen);
  EXPECT_FALSE(serverEnabled);
  EXPECT_EQ(shown, fullField.substr(0, fullField.size() - 1));
  ASSERT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 1u);
  EXPECT_EQ(sent.sockets[0].PeerPort, 70000);
  EXPECT_EQ(std::string(sent.sockets[0].PeerAddr, sizeof(sent.sockets[0].PeerAddr)), fullField);

  SettingSim_ClearLog();
  SetDevice([](zenta::NetSetting&, zenta::SocketSetting& s, zenta::PortSetting&) {
    s.WorkMode = 0;
    s.PeerPort = 5001;
    zenta::SetText(s.PeerAddr, "server.example");
  });
  entry = MakeEntry("DEV-1");
  RunSetting1([&] {
    HWND sheet = WaitForSheet();
    ui::SelectPage(sheet, kComPage);
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER), "typed.example");
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER_PORT), "6000");
    ui::SelectComboIndex(ui::Control(sheet, IDC_COM_WORK_MODE), 3);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(entry.Result, 1);
  sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 1u);
  EXPECT_EQ(sent.sockets[0].WorkMode, 3);
  EXPECT_EQ(sent.sockets[0].PeerPort, 6000);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "typed.example");
}
