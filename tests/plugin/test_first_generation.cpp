// The first-generation plug-ins (Ambrel, Birkan, Corvel, Ambrel_GPRS) through their exports, with
// the real sheets operated by the UI driver: record mapping, enable rules, duplicate device
// ports, the GPRS pages and sheets, Birkan's button layout, defaults and the status strings.
#include <cstring>
#include <string>
#include <vector>

#include "BatchNetDriver.h"
#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kFirstPortPage = 2;  // settings and status sheets: information, network, ports
constexpr int kFirstBatchPortPage = 1;
constexpr int kWorkModes = 4;  // "Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"
const wchar_t kDuplicateText[] = L"Zenta端口号不能相同！";

class FirstGeneration : public SheetTest {
 protected:
  // Loads `model` with a device of `ports` ports and `connections` connections per port.
  void Use(const char* model, int ports, int connections = 1) { UseModel(model, ports, connections); }
  void SetUp() override {}
  void SetDevicePorts(const std::vector<int>& localPorts) {
    SentRecords r = DeviceRecords();
    for (size_t p = 0; p < localPorts.size(); ++p) r.sockets[p].LocalPort = localPorts[p];
    SetDeviceRecords(r);
  }
};

bool Enabled(HWND page, int id) { return ui::IsEnabled(ui::Control(page, id)); }

void ExpectSameBytes(const void* a, const void* b, size_t n, const std::string& what) {
  EXPECT_EQ(0, memcmp(a, b, n)) << what << " differs from what was read";
}

}  // namespace

// ---- record mapping --------------------------------------------------------------------------

// Editing only the last port's page changes only that port's records: every other record goes
// back byte for byte (on the GPRS model that includes port 0, whose page the sheet leaves out).
TEST_F(FirstGeneration, EditingTheLastPortChangesOnlyItsRecords) {
  struct Case { const char* dll; int ports; };
  for (const Case& c : {Case{"Ambrel.dll", 4}, Case{"Birkan.dll", 8}, Case{"Corvel.dll", 2}, Case{"Ambrel_GPRS.dll", 4}}) {
    SCOPED_TRACE(c.dll);
    Use(c.dll, c.ports);
    const SentRecords read = DeviceRecords();
    const int last = c.ports - 1;
    RunSetting1([&] {
      HWND sheet = WaitForSettingSheet();
      ui::SelectPage(sheet, ui::PageCount(sheet) - 1);
      ui::Snapshot(sheet, std::string("firstgen-setting1-lastport-") + c.dll);
      HWND page = ui::ActivePage(sheet);
      ui::SelectComboText(ui::Control(page, IDC_COM_BAUD), "57600");
      if (Enabled(page, IDC_COM_DEVICE_PORT)) ui::SetText(ui::Control(page, IDC_COM_DEVICE_PORT), "8123");
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    ASSERT_EQ(entry.Result, 1);
    const SentRecords sent = LastSent();
    ASSERT_EQ(sent.sockets.size(), static_cast<size_t>(c.ports));
    ASSERT_EQ(sent.ports.size(), static_cast<size_t>(c.ports));
    for (int p = 0; p < last; ++p) {
      ExpectSameBytes(&sent.sockets[p], &read.sockets[p], sizeof(zenta::SocketSetting), "socket " + std::to_string(p));
      ExpectSameBytes(&sent.ports[p], &read.ports[p], sizeof(zenta::PortSetting), "port " + std::to_string(p));
    }
    EXPECT_EQ(sent.ports[last].Baudrate, 57600);
    const bool gprs = strcmp(c.dll, "Ambrel_GPRS.dll") == 0;
    EXPECT_EQ(sent.sockets[last].LocalPort, gprs ? read.sockets[last].LocalPort : 8123);
    ExpectSameBytes(sent.sockets[last].Untouched, read.sockets[last].Untouched, sizeof(read.sockets[last].Untouched),
                    "the untouched bytes of the last socket");
    ExpectSameBytes(sent.ports[last].Untouched52, read.ports[last].Untouched52, sizeof(read.ports[last].Untouched52),
                    "the untouched bytes of the last port");
    EXPECT_EQ(sent.sockets[last].PortIndex, read.sockets[last].PortIndex);
    EXPECT_EQ(sent.ports[last].Parity, read.ports[last].Parity);
    TearDown();
  }
}

// ---- enable rules ----------------------------------------------------------------------------

// The four work modes and no selection, with each serial mode, on the full and the reduced
// settings and batch pages: the server controls are off in "Tcp Server" and "UDP_Normal", the use
// box (full pages only) in both UDP modes, flow control whenever the serial mode is not RS-232.
TEST_F(FirstGeneration, WorkAndSerialModesEnableTheControls) {
  struct Expect { bool server, useBox; };
  const Expect byMode[kWorkModes + 1] = {{true, true}, {false, true}, {true, false}, {false, false}, {true, true}};
  struct Page { const char* name; bool batch, reduced; int work, serial, addr, port, localIp, useBox, flow; };
  const Page pages[] = {
      {"settings page 196", false, false, IDC_COM_WORK_MODE, IDC_COM_SERIAL_MODE, IDC_COM_SERVER1_ADDR,
       IDC_COM_SERVER1_PORT, IDC_COM_LOCAL_IP, IDC_COM_USE_VIRTUAL_PORT, IDC_COM_FLOW_CTRL},
      {"batch page 198", true, false, IDC_BCOM_WORK_MODE, IDC_BCOM_SERIAL_MODE, IDC_BCOM_SERVER1_ADDR,
       IDC_BCOM_SERVER1_PORT, IDC_BCOM_LOCAL_IP, IDC_BCOM_USE_VIRTUAL_PORT, IDC_BCOM_FLOW_CTRL},
      {"settings page 18012", false, true, IDC_COM_WORK_MODE, IDC_COM_SERIAL_MODE, IDC_COM_SERVER1_ADDR,
       IDC_COM_SERVER1_PORT, IDC_COM_LOCAL_IP, 0, IDC_COM_FLOW_CTRL},
      {"batch page 18013", true, true, IDC_BCOM_WORK_MODE, IDC_BCOM_SERIAL_MODE, IDC_BCOM_SERVER1_ADDR,
       IDC_BCOM_SERVER1_PORT, IDC_BCOM_LOCAL_IP, 0, IDC_BCOM_FLOW_CTRL},
  };
  for (const Page& pg : pages) {
    SCOPED_TRACE(pg.name);
    Use("Ambrel.dll", 4);
    // The first port comes from the device with work mode 7, which no item shows.
    SentRecords r = DeviceRecords();
    r.sockets[0].WorkMode = 7;
    SetDeviceRecords(r);
    std::vector<std::string> failures;
    auto check = [&](HWND page, int mode, int serial) {
      const Expect& e = byMode[mode < 0 ? kWorkModes : mode];
      const std::string at = "mode " + std::to_string(mode) + " serial " + std::to_string(serial) + ": ";
      if (Enabled(page, pg.addr) != e.server) failures.push_back(at + "server address");
      if (Enabled(page, pg.port) != e.server) failures.push_back(at + "server port");
      if (Enabled(page, pg.localIp) != e.server) failures.push_back(at + "local-address button");
      if (pg.useBox && Enabled(page, pg.useBox) != e.useBox) failures.push_back(at + "use box");
      if (Enabled(page, pg.flow) != (serial == 0)) failures.push_back(at + "flow control");
    };
    auto script = [&] {
      HWND sheet = pg.batch ? WaitForDialogOver(nullptr) : WaitForSettingSheet();
      ui::SelectPage(sheet, pg.batch ? kFirstBatchPortPage : kFirstPortPage);
      HWND page = ui::ActivePage(sheet);
      ui::Snapshot(sheet, std::string("firstgen-") + (pg.batch ? "batch" : "setting") + (pg.reduced ? "2" : "1") +
                              "-port1");
      if (!pg.batch) check(page, -1, 0);  // the device's work mode 7: no selection
      for (int serial = 0; serial < 3; ++serial) {
        ui::SelectComboIndex(ui::Control(page, pg.serial), serial);
        for (int mode = 0; mode < kWorkModes; ++mode) {
          ui::SelectComboIndex(ui::Control(page, pg.work), mode);
          check(page, mode, serial);
        }
      }
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (pg.batch) {
      zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
      Run(script, [&] { pg.reduced ? plugin->BatchSetting2(entries, 1) : plugin->BatchSetting1(entries, 1); });
    } else if (pg.reduced) {
      RunSetting2(script);
    } else {
      RunSetting1(script);
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    TearDown();
  }
}

// ---- duplicate device ports ------------------------------------------------------------------

// After OK and before any write: the literal message (readable in every session's code page),
// nothing written or named; Ambrel leaves the result, Birkan and Corvel set -1 in Setting1 and
// Setting2; the batch exports leave every result.
TEST_F(FirstGeneration, DuplicateDevicePortsStopEveryExportBeforeAnyWrite) {
  struct Case { const char* dll; int ports; std::vector<int> localPorts; int result; };
  const Case cases[] = {
      {"Ambrel.dll", 4, {8000, 8001, 8000, 8002}, 77},
      {"Ambrel_GPRS.dll", 4, {8000, 8001, 8002, 8001}, 77},
      {"Birkan.dll", 8, {8000, 8001, 8005, 8003, 8004, 8006, 8007, 8005}, -1},  // ports 3 and 8
      {"Corvel.dll", 2, {8000, 8000}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dll);
    for (int exportNo = 1; exportNo <= 2; ++exportNo) {
      Use(c.dll, c.ports);
      SetDevicePorts(c.localPorts);
      std::wstring text;
      auto script = [&] {
        ui::PressSheetButton(WaitForSettingSheet(), PSBTN_OK);
        ui::MessageBoxInfo box = ui::WaitForMessageBox();
        text = WideMessageText(box.window);
        ui::Snapshot(box.window, std::string("firstgen-duplicate-") + c.dll);
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        ui::AnswerMessageBox(box, IDOK);
      };
      if (exportNo == 1) RunSetting1(script);
      else RunSetting2(script);
      EXPECT_TRUE(text == kDuplicateText) << "Setting" << exportNo << ": the message reads otherwise";
      EXPECT_EQ(entry.Result, c.result) << "Setting" << exportNo;
      EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty()) << "Setting" << exportNo;
      EXPECT_TRUE(LogOf(SettingSimCall_SetZentaName).empty()) << "Setting" << exportNo;
      TearDown();
    }
    // The batch: ports 0 and 1 given one device port on the reduced batch sheet, every other port
    // a device port of its own.
    Use(c.dll, c.ports);
    zenta::DeviceEntry entries[2] = {MakeEntry("DEV-1"), MakeEntry("DEV-2")};
    std::wstring text;
    Run([&] {
          HWND sheet = WaitForDialogOver(nullptr);
          TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
          for (int p = 0; p < c.ports; ++p) {
            ui::SelectPage(sheet, kFirstBatchPortPage + p);
            const std::string port = std::to_string(p < 2 ? 9100 : 9200 + p);
            ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_BCOM_DEVICE_PORT), port);
          }
          ui::PressSheetButton(sheet, PSBTN_OK);
          ui::MessageBoxInfo box = ui::WaitForMessageBox();
          text = WideMessageText(box.window);
          ui::AnswerMessageBox(box, IDOK);
        },
        [&] { plugin->BatchSetting2(entries, 2); });
    EXPECT_TRUE(text == kDuplicateText) << "BatchSetting2";
    EXPECT_EQ(entries[0].Result, 77);
    EXPECT_EQ(entries[1].Result, 77);
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    TearDown();
  }
}

// ---- the batch network page ----------------------------------------------------------------

// Static addressing that would leave a device unreachable refuses OK with a message on both batch
// sheets; the sheet stays open and nothing is written.
TEST_F(FirstGeneration, StaticAddressingThatLeavesADeviceUnreachableIsNeverWritten) {
  Use("Ambrel.dll", 4);
  zenta::DeviceEntry entries[3] = {MakeEntry("DEV-1"), MakeEntry("DEV-2"), MakeEntry("DEV-3")};
  for (int batch = 1; batch <= 2; ++batch) {
    SCOPED_TRACE("BatchSetting" + std::to_string(batch));
    ExpectEveryUnusableNetworkRefused(
        [&](const std::function<void(HWND)>& script) {
          Run([&] { script(WaitForDialogOver(nullptr)); },
              [&] { batch == 1 ? plugin->BatchSetting1(entries, 3) : plugin->BatchSetting2(entries, 3); });
        },
        IDC_BNET_START, IDC_BNET_MASK, entries);
  }
}

// ---- the GPRS model --------------------------------------------------------------------------

// BatchSetting2 starts every port at device port 8000 on editable edits, on the GPRS model as on
// Ambrel, so a batch whose port pages keep the presets is refused as a duplicate.
TEST_F(FirstGeneration, BatchSetting2PresetsEveryPortTo8000) {
  for (const char* dll : {"Ambrel.dll", "Ambrel_GPRS.dll"}) {
    SCOPED_TRACE(dll);
    Use(dll, 4);
    zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
    std::vector<std::string> shown;
    std::vector<bool> editable;
    bool duplicateMessage = false;
    Run([&] {
          HWND sheet = WaitForDialogOver(nullptr);
          TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
          for (int p = 0; p < 4; ++p) {
            ui::SelectPage(sheet, kFirstBatchPortPage + p);
            HWND edit = ui::Control(ui::ActivePage(sheet), IDC_BCOM_DEVICE_PORT);
            shown.push_back(ui::GetText(edit));
            editable.push_back(ui::IsEnabled(edit));
          }
          ui::PressSheetButton(sheet, PSBTN_OK);
          ui::MessageBoxInfo box = ui::WaitForMessageBox();
          duplicateMessage = WideMessageText(box.window) == kDuplicateText;
          ui::AnswerMessageBox(box, IDOK);
        },
        [&] { plugin->BatchSetting2(entries, 1); });
    EXPECT_EQ(shown, std::vector<std::string>(4, "8000"));
    EXPECT_EQ(editable, std::vector<bool>(4, true));
    EXPECT_TRUE(duplicateMessage);
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    TearDown();
  }
}


// Setting1, the status sheet and BatchSetting1 leave out port 0's page; Setting2 and
// BatchSetting2 show all four.
TEST_F(FirstGeneration, GprsSheetsLeaveOutTheFirstPortWhereTheySay) {
  Use("Ambrel_GPRS.dll", 4);
  std::vector<std::string> enabledServerControls;
  auto titles = [&](const std::function<void()>& call, const char* shot) {
    std::vector<std::string> tabs;
    Run([&] {
          HWND sheet = WaitForDialogOver(nullptr);
          tabs = ui::TabTitles(sheet);
          ui::SelectPage(sheet, ui::PageCount(sheet) - 1);
          ui::Snapshot(sheet, shot);
          // The server address, its port and the local-address button never become enabled.
          HWND page = ui::ActivePage(sheet);
          for (int id : {IDC_COM_SERVER1_ADDR, IDC_BCOM_SERVER1_ADDR, IDC_COM_SERVER1_PORT, IDC_COM_LOCAL_IP})
            if (ui::HasControl(page, id) && Enabled(page, id)) enabledServerControls.push_back(std::string(shot) + " " + std::to_string(id));
          ui::PressSheetButton(sheet, PSBTN_CANCEL);
        },
        call);
    return tabs;
  };
  zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
  const auto s1 = titles([&] { plugin->Setting1(&entry); }, "gprs-setting1");
  const auto s2 = titles([&] { plugin->Setting2(&entry); }, "gprs-setting2");
  const auto st = titles([&] { plugin->QueryStatus(&entry); }, "gprs-status");
  const auto b1 = titles([&] { plugin->BatchSetting1(entries, 1); }, "gprs-batch1");
  const auto b2 = titles([&] { plugin->BatchSetting2(entries, 1); }, "gprs-batch2");
  ASSERT_EQ(s1.size(), 5u);
  EXPECT_EQ(s1[2], Lang("Serial port 2 parameter setting", "串口2参数设置"));
  EXPECT_EQ(s1[4], Lang("Serial port 4 parameter setting", "串口4参数设置"));
  ASSERT_EQ(s2.size(), 6u);
  EXPECT_EQ(s2[2], Lang("Serial port 1 parameter setting", "串口1参数设置"));
  ASSERT_EQ(st.size(), 5u);
  EXPECT_EQ(st[2], Lang("Serial port 2 status", "串口2状态"));
  ASSERT_EQ(b1.size(), 4u);
  EXPECT_EQ(b1[1], Lang("Serial port 2 parameter setting", "串口2参数设置"));
  EXPECT_EQ(b2.size(), 5u);
  // (The status page's peer fields share numbers with these; its controls are all disabled too.)
  EXPECT_TRUE(enabledServerControls.empty()) << ::testing::PrintToString(enabledServerControls);
}

// Device work mode 0 shows "Tcp Client" and is written as 0; every other value shows no selection
// and is written as 2 ("UDP_Appointed"); the status page shows "UDP_Appointed" for it. The use box
// follows "Tcp Client"; the server controls stay off.
TEST_F(FirstGeneration, GprsWorkModeMapping) {
  Use("Ambrel_GPRS.dll", 4);
  SentRecords r = DeviceRecords();
  const int modes[4] = {2, 0, 3, 1};  // port 0 stays off the sheet
  for (int p = 0; p < 4; ++p) r.sockets[p].WorkMode = modes[p];
  SetDeviceRecords(r);
  std::vector<int> shown;
  std::vector<bool> useBox, server;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    for (int i = 0; i < 3; ++i) {
      ui::SelectPage(sheet, kFirstPortPage + i);
      HWND page = ui::ActivePage(sheet);
      shown.push_back(ui::ComboSelection(ui::Control(page, IDC_COM_WORK_MODE)));
      useBox.push_back(Enabled(page, IDC_COM_USE_VIRTUAL_PORT));
      server.push_back(Enabled(page, IDC_COM_SERVER1_ADDR) || Enabled(page, IDC_COM_SERVER1_PORT) ||
                       Enabled(page, IDC_COM_DEVICE_PORT) || Enabled(page, IDC_COM_LOCAL_IP));
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(shown, (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(useBox, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(server, (std::vector<bool>{false, false, false}));
  SentRecords sent = LastSent();
  EXPECT_EQ(sent.sockets[0].WorkMode, 2);
  EXPECT_EQ(sent.sockets[1].WorkMode, 0);
  EXPECT_EQ(sent.sockets[2].WorkMode, 2);
  EXPECT_EQ(sent.sockets[3].WorkMode, 2);
  // The device's port 0 is written back as read.
  EXPECT_EQ(0, memcmp(&sent.sockets[0], &r.sockets[0], sizeof(zenta::SocketSetting)));
  EXPECT_EQ(0, memcmp(&sent.ports[0], &r.ports[0], sizeof(zenta::PortSetting)));

  // The status page: "Tcp Client" for 0, "UDP_Appointed" for any other work mode.
  zenta::NetStatus net[1];
  zenta::SocketStatus sockets[4];
  zenta::PortStatus ports[4];
  ASSERT_EQ(SettingSim_GetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);
  sockets[1].WorkMode = 0;
  sockets[2].WorkMode = 3;
  sockets[3].WorkMode = 1;
  ASSERT_EQ(SettingSim_SetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);
  r = DeviceRecords();
  r.sockets[1].WorkMode = 0;
  SetDeviceRecords(r);
  std::vector<int> status;
  bool clientUseBox = false;
  Run([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        for (int i = 0; i < 3; ++i) {
          ui::SelectPage(sheet, kFirstPortPage + i);
          status.push_back(ui::ComboSelection(ui::Control(ui::ActivePage(sheet), IDC_QCOM_WORK_MODE)));
        }
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->QueryStatus(&entry); });
  EXPECT_EQ(status, (std::vector<int>{0, 1, 1}));
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    clientUseBox = Enabled(ui::ActivePage(sheet), IDC_COM_USE_VIRTUAL_PORT);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_TRUE(clientUseBox);
}

// ---- sheets ----------------------------------------------------------------------------------

// Birkan's and Corvel's sheets leave OK and Cancel as the template places them; Ambrel's widen them
// by a quarter of OK's width.
TEST_F(FirstGeneration, BirkanAndCorvelSheetsKeepTheirButtonsTemplateSize) {
  auto buttons = [&](const char* model, int ports, RECT& ok, RECT& cancel, RECT& load) {
    Use(model, ports);
    RunSetting1([&] {
      HWND sheet = WaitForSettingSheet();
      ok = ui::RectInParent(ui::Control(sheet, IDOK));
      cancel = ui::RectInParent(ui::Control(sheet, IDCANCEL));
      load = ui::RectInParent(ui::Control(sheet, 100));
      ui::Snapshot(sheet, std::string("firstgen-buttons-") + model);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    TearDown();
  };
  RECT aOk, aCancel, aLoad, bOk, bCancel, bLoad, cOk, cCancel, cLoad;
  buttons("Ambrel.dll", 4, aOk, aCancel, aLoad);
  buttons("Birkan.dll", 8, bOk, bCancel, bLoad);
  buttons("Corvel.dll", 2, cOk, cCancel, cLoad);
  // Birkan's status and batch sheets too.
  RECT statusOk = {}, batchOk = {};
  Use("Birkan.dll", 8);
  zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
  Run([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        statusOk = ui::RectInParent(ui::Control(sheet, IDOK));
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->QueryStatus(&entry); });
  Run([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        batchOk = ui::RectInParent(ui::Control(sheet, IDOK));
        ui::PressSheetButton(sheet, PSBTN_CANCEL);
      },
      [&] { plugin->BatchSetting1(entries, 1); });
  TearDown();
  const int templateWidth = bOk.right - bOk.left;
  const int d = templateWidth / 4;
  ASSERT_GT(d, 0);
  EXPECT_EQ(aOk.right - aOk.left, templateWidth + d);
  EXPECT_EQ(aCancel.right, bCancel.right);
  EXPECT_EQ(bCancel.left - aCancel.left, d);
  EXPECT_EQ(bCancel.right - bCancel.left, templateWidth);
  EXPECT_EQ(cOk.right - cOk.left, templateWidth);
  EXPECT_EQ(statusOk.right - statusOk.left, templateWidth);
  EXPECT_EQ(batchOk.right - batchOk.left, templateWidth);
  // Load Default stands left of OK, as wide as OK.
  EXPECT_LT(bLoad.right, bOk.left);
  EXPECT_EQ(bLoad.right - bLoad.left, templateWidth);
}

// Load Default puts the file's (here the built-in) values into every port and keeps the index
// fields the device sent; Save Default writes the numbered sections of every port.
TEST_F(FirstGeneration, LoadDefaultKeepsTheIndexFieldsAndSaveDefaultNumbersEveryPort) {
  Use("Ambrel.dll", 4);
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  SentRecords r = DeviceRecords();
  for (int p = 0; p < 4; ++p) {
    r.sockets[p].PortIndex = 40 + p;
    r.sockets[p].ConnectionIndex = 50 + p;
    r.ports[p].PortIndex = 60 + p;
  }
  SetDeviceRecords(r);
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage + 3);
    ui::ClickId(sheet, 100);  // Load Default
    ui::ClickId(sheet, 101);  // Save Default
    ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(sent.sockets[p].PortIndex, 40 + p);
    EXPECT_EQ(sent.sockets[p].ConnectionIndex, 50 + p);
    EXPECT_EQ(sent.ports[p].PortIndex, 60 + p);
    EXPECT_EQ(sent.sockets[p].LocalPort, 8000 + p);
    EXPECT_STREQ(sent.sockets[p].PeerAddr, "10.1.1.1");
  }
  const std::string ini = HostDirectory() + "Default\\001A.ini";
  for (int p = 0; p < 4; ++p) {
    const std::string socket = "Socket" + std::to_string(p), com = "COM" + std::to_string(p);
    EXPECT_EQ(GetPrivateProfileIntA(socket.c_str(), "LocalPort", -1, ini.c_str()), 8000 + p);
    EXPECT_EQ(GetPrivateProfileIntA(com.c_str(), "Baudrate", -1, ini.c_str()), 9600);
  }
  EXPECT_EQ(GetPrivateProfileIntA("Socket4", "LocalPort", -1, ini.c_str()), -1);
  char peer[64] = {};
  GetPrivateProfileStringA("Socket3", "PeerAddr", "", peer, sizeof(peer), ini.c_str());
  EXPECT_STREQ(peer, "10.1.1.1");
}

// The Advanced dialog opens with the port's byte interval time-out and maximum frame length; OK
// stores the edited numbers in that port's record, Cancel changes nothing; on the settings and
// on the batch pages.
TEST_F(FirstGeneration, AdvancedEditsThePortsTimeOutAndFrameLength) {
  Use("Corvel.dll", 2);
  SentRecords r = DeviceRecords();
  r.ports[1].IntervalTimeout = 35;
  r.ports[1].MaxFrameLength = 512;
  SetDeviceRecords(r);
  std::string interval, maxFrame;
  auto edit = [&](HWND sheet, int button, const char* newInterval, bool ok) {
    ui::ClickId(ui::ActivePage(sheet), button);
    HWND advanced = WaitForDialogOver(sheet);
    ui::Snapshot(advanced, "firstgen-advanced");
    interval = ui::GetText(ui::Control(advanced, IDC_ADV_INTERVAL));
    maxFrame = ui::GetText(ui::Control(advanced, IDC_ADV_MAX_FRAME));
    ui::SetText(ui::Control(advanced, IDC_ADV_INTERVAL), newInterval);
    ui::SetText(ui::Control(advanced, IDC_ADV_MAX_FRAME), "2048");
    if (ok) ui::PressOk(advanced);
    else ui::PressCancel(advanced);
    ui::WaitForClose(advanced);
  };
  std::string cancelledInterval;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage + 1);
    edit(sheet, IDC_COM_ADVANCED, "99", false);
    edit(sheet, IDC_COM_ADVANCED, "60", true);
    cancelledInterval = interval;  // the second opening still shows the device's value
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(cancelledInterval, "35");
  EXPECT_EQ(maxFrame, "512");
  ASSERT_EQ(entry.Result, 1);
  EXPECT_EQ(LastSent().ports[1].IntervalTimeout, 60);
  EXPECT_EQ(LastSent().ports[1].MaxFrameLength, 2048);
  EXPECT_EQ(LastSent().ports[0].IntervalTimeout, 20);

  zenta::DeviceEntry entries[2] = {MakeEntry("DEV-1"), MakeEntry("DEV-2")};
  SettingSimDevice second;
  SettingSim_DefaultDevice(&second, "DEV-2");
  second.SocketCount = 2;
  second.PortCount = 2;
  ASSERT_EQ(SettingSim_AddDevice(&second), 1);
  SettingSim_ClearLog();
  Run([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
        ui::SelectPage(sheet, kFirstBatchPortPage);
        ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_BCOM_DEVICE_PORT), "9001");
        edit(sheet, IDC_BCOM_ADVANCED, "45", true);
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->BatchSetting2(entries, 2); });
  EXPECT_EQ(interval, "20");  // the batch default
  EXPECT_EQ(entries[1].Result, 1);
  ASSERT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 2u);
  const std::vector<SettingSimLogEntry> log = Log();
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].Call != SettingSimCall_SetZentaSetting) continue;
    SentRecords sent = SentBy(log[i], static_cast<int>(i));
    ASSERT_EQ(sent.ports.size(), 2u);
    EXPECT_EQ(sent.ports[0].IntervalTimeout, 45) << log[i].Identifier;
    EXPECT_EQ(sent.ports[0].MaxFrameLength, 2048) << log[i].Identifier;
  }
}

// Save Default has the open pages save once: a page whose device port fails its check shows the
// class library's prompt once, then the saved message follows, and nothing more.
TEST_F(FirstGeneration, SaveDefaultHasThePagesSaveOnce) {
  Use("Ambrel.dll", 4);
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  std::vector<std::string> boxes;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_COM_DEVICE_PORT), "70000");
    ui::ClickId(sheet, 101);  // Save Default
    for (int i = 0; i < 2; ++i) {
      ui::MessageBoxInfo box = ui::WaitForMessageBox();
      boxes.push_back(box.text);
      ui::AnswerMessageBox(box, IDOK);
    }
    ui::MessageBoxInfo more;
    for (int i = 0; i < 40 && !ui::MessageBoxOpen(&more); ++i) Sleep(25);
    if (more.window) {
      boxes.push_back(more.text);
      ui::AnswerMessageBox(more, IDOK);
    }
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
    if (ui::MessageBoxOpen(&more)) ui::AnswerMessageBox(more, IDOK);
  });
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       Lang("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。"),
                       Lang("Default setting is saved successful !", "默认参数保存成功！")}));
}

// ---- edits -----------------------------------------------------------------------------------

// Every device-port and server-port edit of every page checks 0 to 65535.
TEST_F(FirstGeneration, EveryPortEditChecksItsRange) {
  struct Case { const char* dll; bool reduced; int control; };
  const Case cases[] = {
      {"Ambrel.dll", false, IDC_COM_DEVICE_PORT}, {"Ambrel.dll", false, IDC_COM_SERVER1_PORT},
      {"Ambrel.dll", true, IDC_COM_DEVICE_PORT},  {"Ambrel.dll", true, IDC_COM_SERVER1_PORT},
      {"Birkan.dll", true, IDC_COM_DEVICE_PORT},  {"Birkan.dll", true, IDC_COM_SERVER1_PORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dll) + (c.reduced ? " Setting2 " : " Setting1 ") + std::to_string(c.control));
    Use(c.dll, strcmp(c.dll, "Birkan.dll") == 0 ? 8 : 4);
    ui::MessageBoxInfo box;
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      ui::SelectPage(sheet, kFirstPortPage);
      ui::SetText(ui::Control(ui::ActivePage(sheet), c.control), "70000");
      ui::PressSheetButton(sheet, PSBTN_OK);
      box = ui::WaitForMessageBox();
      ui::AnswerMessageBox(box, IDOK);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (c.reduced) RunSetting2(script);
    else RunSetting1(script);
    EXPECT_EQ(box.text, Lang("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。"));
    EXPECT_EQ(entry.Result, -2);
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    TearDown();
  }
}

// The batch pages check the device port and the server port to 0 to 65535; with both out of
// range the full page (198) prompts for the server port first, the reduced one (18013) for the
// device port, and the focus goes to that edit.
TEST_F(FirstGeneration, BatchPortEditsCheckTheirRangeInTheirOrder) {
  struct Case { bool reduced; const char* devicePort; const char* serverPort; int focused; };
  const Case cases[] = {
      {false, "70000", "70000", IDC_BCOM_SERVER1_PORT}, {false, "70000", "8000", IDC_BCOM_DEVICE_PORT},
      {true, "70000", "70000", IDC_BCOM_DEVICE_PORT},   {true, "8000", "70000", IDC_BCOM_SERVER1_PORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reduced ? "18013" : "198") + " device port " + c.devicePort + ", server port " +
                 c.serverPort);
    Use("Ambrel.dll", 4);
    zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
    std::string prompt;
    bool focused = false;
    Run([&] {
          HWND sheet = WaitForDialogOver(nullptr);
          ui::SelectPage(sheet, kFirstBatchPortPage);
          HWND page = ui::ActivePage(sheet);
          ui::SetText(ui::Control(page, IDC_BCOM_DEVICE_PORT), c.devicePort);
          ui::SetText(ui::Control(page, IDC_BCOM_SERVER1_PORT), c.serverPort);
          ui::PressSheetButton(sheet, PSBTN_OK);
          ui::MessageBoxInfo box = ui::WaitForMessageBox();
          prompt = box.text;
          ui::AnswerMessageBox(box, IDOK);
          focused = ui::WaitForFocus(ui::Control(page, c.focused));
          ui::PressSheetButton(sheet, PSBTN_CANCEL);
        },
        [&] {
          if (c.reduced) plugin->BatchSetting2(entries, 1);
          else plugin->BatchSetting1(entries, 1);
        });
    EXPECT_EQ(prompt, Lang("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。"));
    EXPECT_TRUE(focused);
    EXPECT_EQ(entries[0].Result, -2);
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    TearDown();
  }
}

// A server address takes 63 characters, all its 64-byte field can hold with the NUL: a 64th cannot
// be typed, and the device gets exactly the text shown. The same on the second generation's pages
// (AmbrelQx's reduced page, server 2: control 1059 of family A).
TEST_F(FirstGeneration, AServerAddressTakesSixtyThreeCharacters) {
  struct Case { const char* dll; int connections; bool reduced; int edit; int socket; };
  const Case cases[] = {{"Ambrel.dll", 1, false, IDC_COM_SERVER1_ADDR, 1}, {"Ambrel.dll", 1, true, IDC_COM_SERVER1_ADDR, 1},
                        {"AmbrelQx.dll", 6, true, 1059, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dll) + (c.reduced ? " Setting2" : " Setting1"));
    Use(c.dll, 4, c.connections);
    std::string shown;
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      ui::SelectPage(sheet, kFirstPortPage + (c.connections == 1 ? c.socket : 0));
      HWND edit = ui::Control(ui::ActivePage(sheet), c.edit);
      ui::SetText(edit, "");
      ui::TypeText(edit, std::string(70, 'h'));
      shown = ui::GetText(edit);
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (c.reduced) RunSetting2(script);
    else RunSetting1(script);
    EXPECT_EQ(shown, std::string(63, 'h'));
    ASSERT_EQ(entry.Result, 1);
    EXPECT_EQ(std::string(LastSent().sockets[static_cast<size_t>(c.socket)].PeerAddr), shown);
    TearDown();
  }
}

// An edit the page shows disabled is not checked on OK, and while it shows what the device sent
// the device gets that back unchanged: a peer filling its whole 64-byte field (shown as the 63
// characters the page can store) and ports outside 0 to 65535. An enabled edit is still checked,
// and an enabled peer edit stores the 63 characters it shows. The GPRS pages never enable their
// server edits; the second-generation and four-connection pages disable them in "Tcp Server"
// (AmbrelQx: server 1 of family A is control 18010, ElvrenQw's is 18009).
TEST_F(FirstGeneration, DisabledEditsGoBackAsReadAndAreNotChecked) {
  struct Case {
    const char* what;
    const char* dll;
    int connections;
    bool reduced;
    int socket, page, peerEdit;  // the socket under test, its sheet page, its peer's address edit
    int workMode, devicePort, peerPort;
    bool refused;       // the range prompt comes up and nothing is written
    bool storesShown;   // the peer edit is enabled: the 63 characters shown are stored
  };
  const Case cases[] = {
      {"GPRS Setting1", "Ambrel_GPRS.dll", 1, false, 1, kFirstPortPage, IDC_COM_SERVER1_ADDR, 0, 70000, 70000, false, false},
      {"GPRS Setting2", "Ambrel_GPRS.dll", 1, true, 1, kFirstPortPage + 1, IDC_COM_SERVER1_ADDR, 0, 8000, 70000, false, false},
      {"GPRS Setting2, enabled device port", "Ambrel_GPRS.dll", 1, true, 1, kFirstPortPage + 1, IDC_COM_SERVER1_ADDR, 0,
       70000, 8001, true, false},
      {"AmbrelQx Tcp Server", "AmbrelQx.dll", 6, false, 0, kFirstPortPage, 18010, 1, 8000, 70000, false, false},
      {"AmbrelQx Tcp Client", "AmbrelQx.dll", 6, false, 0, kFirstPortPage, 18010, 0, 8000, 8001, false, true},
      {"ElvrenQw Tcp Server", "ElvrenQw.dll", 1, false, 0, kFirstPortPage, 18009, 1, 8000, 70000, false, false},
  };
  const std::string fullPeer(64, 'p');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.dll, 4, c.connections);
    SentRecords r = DeviceRecords();
    zenta::SocketSetting& s = r.sockets[static_cast<size_t>(c.socket)];
    memcpy(s.PeerAddr, fullPeer.data(), sizeof(s.PeerAddr));  // no NUL
    s.WorkMode = c.workMode;
    s.LocalPort = c.devicePort;
    s.PeerPort = c.peerPort;
    SetDeviceRecords(r);
    std::string shown;
    ui::MessageBoxInfo box;
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      ui::SelectPage(sheet, c.page);
      shown = ui::GetText(ui::Control(ui::ActivePage(sheet), c.peerEdit));
      ui::PressSheetButton(sheet, PSBTN_OK);
      if (!c.refused) return;
      box = ui::WaitForMessageBox();
      ui::AnswerMessageBox(box, IDOK);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (c.reduced) RunSetting2(script);
    else RunSetting1(script);
    EXPECT_EQ(shown, std::string(63, 'p'));
    if (c.refused) {
      EXPECT_EQ(box.text, Lang("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。"));
      EXPECT_EQ(entry.Result, -2);
      EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    } else {
      ASSERT_EQ(entry.Result, 1);
      const zenta::SocketSetting& sent = LastSent().sockets[static_cast<size_t>(c.socket)];
      if (c.storesShown)
        EXPECT_EQ(std::string(sent.PeerAddr), shown);
      else
        ExpectSameBytes(sent.PeerAddr, s.PeerAddr, sizeof(s.PeerAddr), "the peer address");
      EXPECT_EQ(sent.LocalPort, c.devicePort);
      EXPECT_EQ(sent.PeerPort, c.peerPort);
    }
    TearDown();
  }
}

// ---- status ----------------------------------------------------------------------------------

// The connection state strings of the first generation, the peer only while connected, and the
// device port beside them.
TEST_F(FirstGeneration, StatusPageShowsTheConnectionState) {
  Use("Ambrel.dll", 4);
  std::string state0, state1, peer0, peer1, peer2, devicePort1;
  // The simulated status mirrors the settings with Connected 0; port 2's connection comes up, and
  // port 1 holds a peer address without being connected.
  zenta::NetStatus net[1];
  zenta::SocketStatus sockets[4];
  zenta::PortStatus ports[4];
  ASSERT_EQ(SettingSim_GetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);
  sockets[1].Connected = 1;
  zenta::SetText(sockets[1].ConnectedPeerAddr, "10.9.8.7");
  sockets[1].ConnectedPeerPort = 4321;
  zenta::SetText(sockets[0].ConnectedPeerAddr, "10.9.8.6");
  // Port 3's peer fills its whole 20-byte field without a NUL: only those 20 characters show.
  sockets[2].Connected = 1;
  memset(sockets[2].ConnectedPeerAddr, 'p', sizeof(sockets[2].ConnectedPeerAddr));
  ASSERT_EQ(SettingSim_SetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);
  Run([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        ui::SelectPage(sheet, kFirstPortPage);
        HWND page = ui::ActivePage(sheet);
        state0 = ui::GetText(ui::Control(page, IDC_QCOM_CONN1_STATE));
        peer0 = ui::GetText(ui::Control(page, IDC_QCOM_CONN1_PEER_ADDR));
        ui::SelectPage(sheet, kFirstPortPage + 1);
        page = ui::ActivePage(sheet);
        ui::Snapshot(sheet, "firstgen-status-port2");
        state1 = ui::GetText(ui::Control(page, IDC_QCOM_CONN1_STATE));
        peer1 = ui::GetText(ui::Control(page, IDC_QCOM_CONN1_PEER_ADDR));
        devicePort1 = ui::GetText(ui::Control(page, IDC_QCOM_DEVICE_PORT));
        ui::SelectPage(sheet, kFirstPortPage + 2);
        peer2 = ui::GetText(ui::Control(ui::ActivePage(sheet), IDC_QCOM_CONN1_PEER_ADDR));
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->QueryStatus(&entry); });
  EXPECT_EQ(state0, Lang("No Connection", "未连接"));
  EXPECT_EQ(peer0, "");
  EXPECT_EQ(state1, Lang("Connected", "连接"));
  EXPECT_EQ(peer1, "10.9.8.7");
  EXPECT_EQ(devicePort1, "4002");
  EXPECT_EQ(peer2, std::string(20, 'p'));
}
