// BatchSetting1 and BatchSetting2 through the exports, with the batch sheets operated by the UI
// driver: address numbering, the port pages, the duplicate check and the per-device results.
#include <cstring>

#include "BatchNetDriver.h"
#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// Pages are counted from 0: the network page comes first and port p (from 0) is at kFirstPortPage
// + p, so four ports make the five tabs checked below.
constexpr int kNetPage = 0, kFirstPortPage = 1;

// Each test hands Run two callables: a script that operates the open sheet and the export call
// that shows it. The export leaves its results in entries and its device calls in the simulator
// log, and the assertions read both once Run has returned. Anything that exists only while the
// sheet is open, such as tab titles or the end address, is therefore copied into locals by the
// script.
class BatchSheets : public SheetTest {
 protected:
  // Adds only DEV-2 and DEV-3. The tests also rely on DEV-1 being there once the base SetUp has
  // run, so that call stays first.
  void SetUp() override {
    SheetTest::SetUp();
    for (const char* id : {"DEV-2", "DEV-3"}) {
      SettingSimDevice dev;
      SettingSim_DefaultDevice(&dev, id);
      ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    }
    entries[0] = MakeEntry("DEV-1");
    entries[1] = MakeEntry("DEV-2");
    entries[2] = MakeEntry("DEV-3");
  }
  // The export gets the fixture's own array and writes the results into it. A count below 3 leaves
  // the later entries out; a count above 3 would run past the array.
  void RunBatch1(int count, const std::function<void()>& script) {
    Run(script, [&] { plugin->BatchSetting1(entries, count); });
  }
  void RunBatch2(int count, const std::function<void()>& script) {
    Run(script, [&] { plugin->BatchSetting2(entries, count); });
  }
  // MakeEntry presets Result to 77, so a 77 after a run means the export stored no result for that
  // entry.
  zenta::DeviceEntry entries[3];
};

// Windows uses the class #32770 for message boxes as well as for dialogs, so the title in the
// session's language is what singles out the sheet.
HWND WaitForBatchSheet() { return ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000); }

// Puts the keyboard focus into one field of an IP address control (its parent is no dialog, so
// the page moves the focus).
void FocusField(HWND page, HWND field) {
  // With TRUE as the last argument, WM_NEXTDLGCTL takes the window handle to focus. Posting
  // returns before the page has handled the message, hence the Sync before a caller types.
  PostMessageA(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
  ui::Sync(page);
}

// Types an address into an IP address control field by field, as a user does, and leaves it, so
// that the control reports the changed fields.
void TypeIpAddress(HWND sheet, int id, const int (&fields)[4]) {
  HWND page = ui::ActivePage(sheet);
  HWND control = ui::Control(page, id);
  // The fields are emptied first so that the typed digits cannot join numbers already there.
  ui::ClearIpAddress(control);
  int f = 0;
  // The fields are child edits of the control, taken in window order as first to fourth; f also
  // stops the walk after four.
  for (HWND edit = GetWindow(control, GW_CHILD); edit && f < 4; edit = GetWindow(edit, GW_HWNDNEXT), ++f) {
    FocusField(page, edit);
    ui::TypeText(edit, std::to_string(fields[f]));
  }
  // Moving on to the gateway is what leaves the last field. The gateway is looked up on the same
  // page, so this helper works only while the network page is active.
  ui::Focus(ui::Control(page, IDC_BNET_GATEWAY));
  ui::Sync(sheet);
}

// Reads from the active page, so it finds the network controls only before the script moves to a
// port page.
std::string Ip(HWND sheet, int id) { return ui::IpAddressText(ui::Control(ui::ActivePage(sheet), id)); }

// A start address and mask that static addressing accepts.
void TypeNetwork(HWND sheet) { TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK); }

// Gives ports 1 to `ports` device ports 8001, 8002, ... so that the duplicate check passes.
void SetDevicePorts(HWND sheet, int ports) {
  // Selecting a page also opens it, and the last page handled stays active, which callers make use
  // of. With ports = 3 the values are 8001 to 8003, while the unopened fourth page keeps the
  // default 8000, so all four still differ.
  for (int p = 0; p < ports; ++p) {
    ui::SelectPage(sheet, kFirstPortPage + p);
    ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_BCOM_DEVICE_PORT), std::to_string(8001 + p));
  }
}

// The records the n-th logged SetZentaSetting sent (n from 0).
SentRecords NthSent(int n) {
  auto log = Log();
  // SentBy needs the position in the whole log, not among the writes. The && lets n count down
  // only on a write, so n = 1 passes over the first write and returns at the second.
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].Call == SettingSimCall_SetZentaSetting && n-- == 0) return SentBy(log[i], static_cast<int>(i));
  // Marks the test as failed without stopping it, and the caller gets empty vectors.
  ADD_FAILURE() << "no such write";
  return {};
}

// Keeps the order of the calls and any repeats, failed applies included, so that the extra applies
// of BatchSetting1 become visible.
std::vector<std::string> AppliedIdentifiers() {
  std::vector<std::string> ids;
  for (const auto& e : LogOf(SettingSimCall_ApplySetting)) ids.push_back(e.Identifier);
  return ids;
}

}  // namespace

TEST_F(BatchSheets, ConsecutiveUsableAddressesFromTheStartAndTheTypedBaudRate) {
  std::string end, endAfterBlank;
  std::vector<std::string> tabs;
  RunBatch1(3, [&] {
    HWND sheet = WaitForBatchSheet();
    tabs = ui::TabTitles(sheet);
    TypeIpAddress(sheet, IDC_BNET_START, {10, 1, 1, 254});
    // The page works out the end address itself, from the start and the number of entries, once
    // the start control has lost the focus.
    end = Ip(sheet, IDC_BNET_END);
    ui::SetIpAddress(ui::Control(ui::ActivePage(sheet), IDC_BNET_MASK), 255, 255, 0, 0);
    ui::SetIpAddress(ui::Control(ui::ActivePage(sheet), IDC_BNET_GATEWAY), 10, 1, 0, 1);
    ui::Snapshot(sheet, "batch1-network");
    // Only three of the four port pages are opened, so that port 4 shows what is sent for a page
    // the user never visits.
    SetDevicePorts(sheet, 3);
    // SetDevicePorts has left port 3's page active, so port 1 must be selected before its rate is
    // typed.
    ui::SelectPage(sheet, kFirstPortPage);
    ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_BCOM_BAUD), "14400");
    ui::Snapshot(sheet, "batch1-port1");
    ui::SelectPage(sheet, kNetPage);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(tabs.size(), 5u);
  EXPECT_EQ(tabs[1], Lang("Serial port 1 parameter setting", "串口1参数设置"));
  EXPECT_EQ(end, "10.1.2.2");
  const char* expected[3] = {"10.1.1.254", "10.1.2.1", "10.1.2.2"};
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(sets.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].Result, 1) << i;
    EXPECT_STREQ(entries[i].Address, expected[i]) << i;
    SentRecords sent = NthSent(i);
    ASSERT_EQ(sent.net.size(), 1u);
    EXPECT_EQ(sent.net[0].UseStaticIp, 1);
    EXPECT_STREQ(sent.net[0].Addr, expected[i]) << i;
    EXPECT_STREQ(sent.net[0].NetMask, "255.255.0.0");
    EXPECT_STREQ(sent.net[0].Gateway, "10.1.0.1");
    EXPECT_EQ(sets[i].TimeoutMs, 1000);
    ASSERT_EQ(sent.ports.size(), 4u);
    EXPECT_EQ(sent.ports[0].Baudrate, 14400);
    // The socket records lie six to a port: record k of port p (both from 0) is at p * 6 + k.
    // Index 6 is the first record of port 2, and 18 and 19 are the first two of port 4.
    EXPECT_EQ(sent.sockets[6].LocalPort, 8002);
    // Port 4's page was never opened: the batch defaults go out.
    EXPECT_EQ(sent.sockets[18].LocalPort, 8000);
    EXPECT_EQ(sent.sockets[18].WorkMode, 0);
    EXPECT_EQ(sent.sockets[19].PeerPort, 8000);
    EXPECT_STREQ(sent.sockets[19].PeerAddr, "");
    // The batch defaults are not the built-in set of DefaultSetting, which sends 9600 baud and 8
    // data bits; here both stay 0.
    EXPECT_EQ(sent.ports[3].Baudrate, 0);
    EXPECT_EQ(sent.ports[3].Databit, 0);
    EXPECT_EQ(sent.ports[3].WorkMode, 0);
    EXPECT_EQ(sent.ports[3].Stopbit, 1);
    EXPECT_EQ(sent.ports[3].IntervalTimeout, 20);
    EXPECT_EQ(sent.ports[3].MaxFrameLength, 1000);
  }
  // BatchSetting1 applies the first device once more after every successful apply.
  EXPECT_EQ(AppliedIdentifiers(),
            (std::vector<std::string>{"DEV-1", "DEV-1", "DEV-2", "DEV-1", "DEV-3", "DEV-1"}));
  EXPECT_TRUE(LogOf(SettingSimCall_GetZentaSetting).empty());  // no device is read
}

TEST_F(BatchSheets, AStartEndingInZeroSkipsTheUnusableAddressesAndABlankFieldKeepsTheEnd) {
  std::string end, endAfterBlank;
  RunBatch2(3, [&] {
    HWND sheet = WaitForBatchSheet();
    TypeIpAddress(sheet, IDC_BNET_START, {10, 1, 1, 0});
    end = Ip(sheet, IDC_BNET_END);
    HWND page = ui::ActivePage(sheet);
    HWND start = ui::Control(page, IDC_BNET_START);
    HWND firstField = GetWindow(start, GW_CHILD);
    FocusField(page, firstField);
    ui::SetText(firstField, "");
    ui::Focus(ui::Control(page, IDC_BNET_GATEWAY));
    ui::Sync(sheet);
    endAfterBlank = Ip(sheet, IDC_BNET_END);
    TypeIpAddress(sheet, IDC_BNET_START, {10, 1, 1, 0});
    ui::SetIpAddress(ui::Control(ui::ActivePage(sheet), IDC_BNET_MASK), 255, 255, 255, 0);
    ui::Snapshot(sheet, "batch2-network");
    SetDevicePorts(sheet, 4);
    ui::Snapshot(sheet, "batch2-port1");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(end, "10.1.1.3");
  EXPECT_EQ(endAfterBlank, "10.1.1.3");
  const char* expected[3] = {"10.1.1.0", "10.1.1.2", "10.1.1.3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].Result, 1) << i;
    EXPECT_STREQ(entries[i].Address, expected[i]) << i;
  }
  SentRecords sent = LastSent();
  EXPECT_EQ(sent.ports[0].Baudrate, 9600);  // the reduced page fixes the line
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
  EXPECT_EQ(AppliedIdentifiers(), (std::vector<std::string>{"DEV-1", "DEV-2", "DEV-3"}));
}

// Static addressing that would leave a device unreachable: OK shows the message, brings the
// network page back and keeps the sheet open, whichever page was in front; nothing is written.
// Once the page is mended, the same sheet is confirmed.
TEST_F(BatchSheets, UnusableStaticAddressingRefusesOkAndKeepsTheSheetOpen) {
  struct Case {
    const char* what;
    std::function<void(HWND page)> type;
    const RefusalMessage& message;
  };
  auto start = [](BYTE a, BYTE b, BYTE c, BYTE d) {
    return [=](HWND page) { ui::SetIpAddress(ui::Control(page, IDC_BNET_START), a, b, c, d); };
  };
  auto blankMaskField = [](HWND page) {
    HWND field = GetWindow(ui::Control(page, IDC_BNET_MASK), GW_CHILD);
    ui::SetText(GetWindow(field, GW_HWNDNEXT), "");  // 255.<blank>.255.0
  };
  const Case cases[] = {
      {"loopback", start(127, 0, 0, 1), kUnusableStartAddress},
      {"multicast", start(224, 0, 0, 1), kUnusableStartAddress},
      {"0.x.x.x", start(0, 1, 2, 3), kUnusableStartAddress},
      {"a walk into the loopback block", start(126, 255, 255, 253), kUnusableAddressRange},
      {"a mask of 0", [](HWND page) { ui::SetIpAddress(ui::Control(page, IDC_BNET_MASK), 0, 0, 0, 0); }, kMissingMask},
      {"a blank mask field", blankMaskField, kMissingMask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingSim_ClearLog();
    std::wstring message;
    int activeAfter = -1;
    RunBatch1(3, [&] {
      HWND sheet = WaitForBatchSheet();
      TypeNetwork(sheet);
      c.type(ui::ActivePage(sheet));
      SetDevicePorts(sheet, 4);  // OK is pressed on port 4's page
      message = RefusedOk(sheet);
      activeAfter = ui::ActivePageIndex(sheet);
      ui::SelectPage(sheet, kNetPage);
      TypeNetwork(sheet);
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_TRUE(message == c.message.Shown());
    EXPECT_EQ(activeAfter, kNetPage);
    EXPECT_EQ(AddressesSent(), (std::vector<std::string>{"10.1.1.10", "10.1.1.11", "10.1.1.12"}));
    for (const auto& e : entries) EXPECT_EQ(e.Result, 1);
  }
}

// The lineage's cases: the page as it opens, a blank start field, a start near the top.
TEST_F(BatchSheets, StaticAddressingThatLeavesADeviceUnreachableIsNeverWritten) {
  ExpectEveryUnusableNetworkRefused([&](const std::function<void(HWND)>& script) { RunBatch2(3, [&] { script(WaitForBatchSheet()); }); },
                                    IDC_BNET_START, IDC_BNET_MASK, entries);
}

// The use tick of dialog 198 shows the batch default UseSocket 0 ticked; a clear box stores 1
// and a ticked one 0. Ports 1 and 3 are cleared, port 3 ticked again.
TEST_F(BatchSheets, UseTickShowsAndStoresUseSocketZero) {
  std::vector<int> ticks;
  RunBatch1(1, [&] {
    HWND sheet = WaitForBatchSheet();
    TypeNetwork(sheet);
    SetDevicePorts(sheet, 4);
    const int clicks[] = {1, 0, 2, 0};
    for (int p = 0; p < 4; ++p) {
      ui::SelectPage(sheet, kFirstPortPage + p);
      HWND box = ui::Control(ui::ActivePage(sheet), IDC_BCOM_USE_VIRTUAL_PORT);
      ticks.push_back(ui::CheckState(box));
      for (int c = 0; c < clicks[p]; ++c) ui::Click(box);
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(ticks, (std::vector<int>{BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED}));
  EXPECT_EQ(UseSocketOfEachPort(LastSent()), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(BatchSheets, AutomaticAddressingSendsTheGatewayOnly) {
  RunBatch1(2, [&] {
    HWND sheet = WaitForBatchSheet();
    ui::Click(ui::Control(ui::ActivePage(sheet), IDC_BNET_AUTO_IP));
    ui::SetIpAddress(ui::Control(ui::ActivePage(sheet), IDC_BNET_GATEWAY), 192, 168, 5, 1);
    ui::Snapshot(sheet, "batch1-network-automatic");
    SetDevicePorts(sheet, 4);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(sets.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SentRecords sent = NthSent(i);
    EXPECT_EQ(sent.net[0].UseStaticIp, 0);
    EXPECT_STREQ(sent.net[0].Addr, "");
    EXPECT_STREQ(sent.net[0].NetMask, "");
    EXPECT_STREQ(sent.net[0].DNS, "");
    EXPECT_STREQ(sent.net[0].Gateway, "192.168.5.1");
    EXPECT_EQ(entries[i].Result, 1);
    // The device is sent an empty address, but the host is told 0.0.0.0.
    EXPECT_STREQ(entries[i].Address, "0.0.0.0");
  }
}

TEST_F(BatchSheets, EqualDevicePortsOfTwoPortsStopBeforeAnyWrite) {
  std::wstring text;
  RunBatch1(2, [&] {
    HWND sheet = WaitForBatchSheet();
    TypeNetwork(sheet);
    SetDevicePorts(sheet, 4);
    ui::SetText(ui::Control(ui::ActivePage(sheet), IDC_BCOM_DEVICE_PORT), "8001");  // port 4 as port 1
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    text = WideMessageText(box.window);
    ui::AnswerMessageBox(box, IDOK);
  });
  // In both languages the text itself, no string, and readable in the session's code page.
  EXPECT_TRUE(text == L"Zenta端口号不能相同！");
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
  EXPECT_EQ(entries[0].Result, 77);
  EXPECT_EQ(entries[1].Result, 77);
}

// The per-device results: a failed first write keeps the host's result; entry 0 gets its extra
// apply in BatchSetting1 only.
TEST_F(BatchSheets, AFailedWriteGivesUpThatDeviceOnly) {
  for (int variant = 1; variant <= 2; ++variant) {
    SettingSim_ClearLog();
    entries[0] = MakeEntry("DEV-1");
    entries[1] = MakeEntry("DEV-2");
    SettingSim_FailOn(SettingSimCall_SetZentaSetting, SettingSim_UseCount(SettingSimCall_SetZentaSetting) + 1);
    auto script = [&] {
      HWND sheet = WaitForBatchSheet();
      TypeNetwork(sheet);
      SetDevicePorts(sheet, 4);
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (variant == 1) RunBatch1(2, script);
    else RunBatch2(2, script);
    EXPECT_EQ(entries[0].Result, 77) << variant;
    EXPECT_EQ(entries[1].Result, 1) << variant;
    EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 2u) << variant;
    EXPECT_EQ(AppliedIdentifiers(), variant == 1 ? (std::vector<std::string>{"DEV-2", "DEV-1"})
                                                 : (std::vector<std::string>{"DEV-2"}));
  }
}

TEST_F(BatchSheets, AFailedApplyIsRetriedAndThreeFailuresGiveZero) {
  SettingSim_FailAlways(SettingSimCall_ApplySetting, 1);
  RunBatch2(1, [&] {
    HWND sheet = WaitForBatchSheet();
    TypeNetwork(sheet);
    SetDevicePorts(sheet, 4);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  SettingSim_FailAlways(SettingSimCall_ApplySetting, 0);
  EXPECT_EQ(entries[0].Result, 0);
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 3u);
}

TEST_F(BatchSheets, CancelGivesEveryEntryMinusTwoAndNoCountShowsNothing) {
  RunBatch1(3, [&] { ui::PressSheetButton(WaitForBatchSheet(), PSBTN_CANCEL); });
  for (const auto& e : entries) EXPECT_EQ(e.Result, -2);
  RunBatch2(2, [&] { ui::PressSheetButton(WaitForBatchSheet(), PSBTN_CANCEL); });
  EXPECT_EQ(entries[1].Result, -2);

  // No sheet appears for these counts, so the exports are called directly, without Run and a
  // script.
  for (int count : {0, -1}) {
    // The cancelled runs left -2 here; a fresh 77 shows that the export does not touch the entry.
    entries[0] = MakeEntry("DEV-1");
    plugin->BatchSetting1(entries, count);
    plugin->BatchSetting2(entries, count);
    EXPECT_EQ(entries[0].Result, 77) << count;
  }
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}
