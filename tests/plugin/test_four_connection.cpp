// ElvrenQw (one serial port, four connections) through its exports, with the real sheets operated
// by the UI driver: record mapping of the four servers, enable rules, the duplicate device ports of
// Setting2 and of the batch, the status sheet's four port pages, quick setting, the defaults file
// and a typed batch baud rate.
#include <cstring>
#include <string>
#include <vector>

#include "BatchNetDriver.h"
#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;
namespace four = zenta_family_b::four_connection;

namespace {

// These two counts configure the simulated device. Loops, array sizes and size checks further down
// use a literal 4 as well, so changing a constant here isn't enough to test another size.
constexpr int kConnections = 4, kPortRecords = 4;
constexpr int kFirstPortPage = 2;       // settings and status sheets: information, network, ports
constexpr int kFirstBatchPortPage = 1;  // batch sheets: network, port
constexpr int kTcpServer = 1;
constexpr int kRs485 = 1;
const char kDll[] = "ElvrenQw.dll";

// The fixture adds DEV-1 with four socket and four port records before each test. A test may
// replace those records, then it operates a sheet through a script and compares what the plug-in
// sent with what the device held.
class FourConnection : public SheetTest {
 protected:
  // The library name is set before the base SetUp runs, and the simulated device and its entry are
  // added after it. Keep that order when extending the fixture.
  void SetUp() override {
    dll = kDll;
    SheetTest::SetUp();
    AddDevice("DEV-1");
    entry = MakeEntry("DEV-1");
  }
  // ASSERT_EQ leaves only the function it stands in, so a failure here is recorded but the caller
  // goes on. The macro also requires the helper to return void.
  static void AddDevice(const char* id) {
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, id);
    dev.SocketCount = kConnections;
    dev.PortCount = kPortRecords;
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }
  // Distinct values in every socket and port record, index fields set to values no rule gives.
  SentRecords DistinctDevice() {
    // Starts from the fixture's records, so fields not assigned below keep their earlier values.
    // The device gets the same records that are returned, which lets a test use the result as its
    // "as read" reference. For k = 2 the socket record holds connection index 12, local port 5002,
    // peer port 6002 and peer 10.0.0.3.
    SentRecords r = DeviceRecords();
    for (int k = 0; k < kConnections; ++k) {
      zenta::SocketSetting& s = r.sockets[static_cast<size_t>(k)];
      // DefaultSetting would write port index 0 and connection index k. With 7 and 10 + k in
      // place, a sheet that renumbers the records can't pass for one that leaves them alone.
      s.PortIndex = 7;
      s.ConnectionIndex = 10 + k;
      // Record 0 differs from the other three, so copying the page's one work mode into all four
      // records would show up in the byte comparison.
      s.WorkMode = k == 0 ? 0 : 1;
      s.LocalPort = 5000 + k;
      s.PeerPort = 6000 + k;
      s.UseSocket = k % 2;
      zenta::SetText(s.PeerAddr, ("10.0.0." + std::to_string(k + 1)).c_str());
    }
    // None of these is 9600, the rate that Setting2 and the quick setting put into port record 0.
    // The 7 data bits and 2 stop bits below likewise differ from the 8 and 1 written there, so an
    // overwritten record can be told from a kept one.
    const int bauds[] = {19200, 38400, 57600, 115200};
    for (int p = 0; p < kPortRecords; ++p) {
      zenta::PortSetting& port = r.ports[static_cast<size_t>(p)];
      port.PortIndex = 20 + p;
      port.Baudrate = bauds[p];
      port.Databit = 7;
      port.Parity = 2;
      port.Stopbit = 2;
      port.FlowCtrl = 1;
      port.WorkMode = 1;
      port.IntervalTimeout = 30 + p;
      port.MaxFrameLength = 500 + p;
    }
    SetDeviceRecords(r);
    return r;
  }
  // Opens the port page of Setting1 or Setting2, saves its picture, confirms the sheet and
  // gives the records sent.
  SentRecords ConfirmPortPage(bool setting2, const std::string& snapshot) {
    // The script works on the open sheet. Throwing on a wrong page count ends it before it selects
    // page index 2, which exists only if the sheet has its three pages.
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      if (ui::PageCount(sheet) != 3) throw ui::Failure("the settings sheet has no single port page");
      ui::SelectPage(sheet, kFirstPortPage);
      ui::Snapshot(sheet, snapshot);
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    setting2 ? RunSetting2(script) : RunSetting1(script);
    // EXPECT rather than ASSERT: this function returns a value, and the fatal form compiles only
    // in functions returning void. The records are therefore returned even if the result code is
    // wrong.
    EXPECT_EQ(entry.Result, 1);
    return LastSent();
  }
};

// Compares raw memory, so bytes behind a text's terminator and any padding count too. Two records
// with equal visible fields can still differ here.
bool SameBytes(const void* a, const void* b, size_t n) { return memcmp(a, b, n) == 0; }

// The records of `from` on sent byte for byte as read.
void ExpectAsRead(const SentRecords& sent, const SentRecords& read, size_t from = 0) {
  // The sizes are checked first because the loop indexes all four records. With `from` = 1, record
  // 0 of both the sockets and the ports is left out, for callers that expect those two to change.
  ASSERT_EQ(sent.sockets.size(), 4u);
  ASSERT_EQ(sent.ports.size(), 4u);
  for (size_t k = from; k < 4; ++k) {
    EXPECT_TRUE(SameBytes(&sent.sockets[k], &read.sockets[k], sizeof(zenta::SocketSetting))) << "socket record " << k;
    EXPECT_TRUE(SameBytes(&sent.ports[k], &read.ports[k], sizeof(zenta::PortSetting))) << "port record " << k;
  }
}

// The buffer starts zeroed, so a failed call gives an empty string. Captions longer than 255
// characters are cut.
std::wstring WideCaption(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

bool Enabled(HWND page, int id) { return ui::IsEnabled(ui::Control(page, id)); }

// A message box that opens within two seconds (nullptr when none did), e.g. after OK.
HWND MessageBoxWithin2s(ui::MessageBoxInfo* box) {
  // Polls 100 times with 20 ms between tries, about 2000 ms in all, and returns as soon as a box
  // is open. No box is a valid outcome for the callers, so it is reported as nullptr and not as a
  // failure.
  for (int i = 0; i < 100; ++i) {
    if (ui::MessageBoxOpen(box)) return box->window;
    Sleep(20);
  }
  return nullptr;
}

// A property sheet creates a page when it is first shown, so the page must be selected before its
// window handle is fetched. The handle is what the control lookups need.
HWND OpenPortPage(HWND sheet, int page) {
  ui::SelectPage(sheet, page);
  return ui::ActivePage(sheet);
}

}  // namespace

// ---- record mapping --------------------------------------------------------------------------

TEST_F(FourConnection, OkWithoutEditsSendsTheDeviceRecordsBack) {
  const SentRecords read = DistinctDevice();
  ExpectAsRead(ConfirmPortPage(false, "elvrenqw-setting1-port"), read);
}

TEST_F(FourConnection, ServersOneToFourAreSocketRecordsZeroToThree) {
  const SentRecords read = DistinctDevice();
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    HWND page = OpenPortPage(sheet, kFirstPortPage);
    // The control tables are indexed by server number minus one, as are the socket records. For k
    // = 2 the script types host3.example and 7102, which must arrive in socket record 2.
    for (int k = 0; k < 4; ++k) {
      ui::SetText(ui::Control(page, four::kSettingServerAddr[k]), "host" + std::to_string(k + 1) + ".example");
      ui::SetText(ui::Control(page, four::kSettingServerPort[k]), std::to_string(7100 + k));
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(entry.Result, 1);
  const SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("socket record " + std::to_string(k));
    EXPECT_STREQ(sent.sockets[k].PeerAddr, ("host" + std::to_string(k + 1) + ".example").c_str());
    EXPECT_EQ(sent.sockets[k].PeerPort, 7100 + static_cast<int>(k));
    // Everything else of the record is as read.
    zenta::SocketSetting expected = read.sockets[k];
    // The typed address and port were checked just above, so they are copied from the sent record
    // and the byte comparison then covers the remaining fields. The whole array is copied, not
    // just the text, because bytes behind the terminator may have changed with the edit.
    memcpy(expected.PeerAddr, sent.sockets[k].PeerAddr, sizeof(expected.PeerAddr));
    expected.PeerPort = sent.sockets[k].PeerPort;
    EXPECT_TRUE(SameBytes(&sent.sockets[k], &expected, sizeof(expected)));
    EXPECT_TRUE(SameBytes(&sent.ports[k], &read.ports[k], sizeof(zenta::PortSetting)));
  }
}

// The reduced sheet fixes the line and the use flag of the port's first records only.
TEST_F(FourConnection, Setting2FixesTheLineOfPortRecordZeroOnly) {
  const SentRecords read = DistinctDevice();
  const SentRecords sent = ConfirmPortPage(true, "elvrenqw-setting2-port");
  ASSERT_EQ(sent.ports.size(), 4u);
  const zenta::PortSetting& port = sent.ports[0];
  // The device held 19200 baud, 7 data bits, parity 2 and 2 stop bits, so each of these four
  // values shows a change made by the sheet. The interval timeout and the port index must stay at
  // the 30 and 20 that were read.
  EXPECT_EQ(port.Baudrate, 9600);
  EXPECT_EQ(port.Databit, 8);
  EXPECT_EQ(port.Parity, 0);
  EXPECT_EQ(port.Stopbit, 1);
  EXPECT_EQ(port.IntervalTimeout, read.ports[0].IntervalTimeout);
  EXPECT_EQ(port.PortIndex, read.ports[0].PortIndex);
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
  // Starts at 1 because record 0 was checked field by field above. Records 1 to 3 must be
  // untouched in both lists.
  ExpectAsRead(sent, read, 1);
}

// ---- enable rules ------------------------------------------------------------------------------

TEST_F(FourConnection, ServersFollowTheWorkModeAndFlowControlTheSerialMode) {
  struct Case {
    const char* name;
    bool reduced;  // Setting2's page
  };
  for (const Case& c : {Case{"Setting1", false}, Case{"Setting2", true}}) {
    SCOPED_TRACE(c.name);
    // A fresh entry for each sheet keeps the result of the Setting1 pass from being mistaken for
    // that of Setting2.
    entry = MakeEntry("DEV-1");
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      HWND page = OpenPortPage(sheet, kFirstPortPage);
      // Checks nine controls together: the local-address button and the address and port of each
      // of the four servers. They must all share one state.
      auto serverControls = [&](bool enabled) {
        EXPECT_EQ(Enabled(page, IDC_COM_LOCAL_IP), enabled);
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(Enabled(page, four::kSettingServerAddr[k]), enabled) << "server " << k + 1;
          EXPECT_EQ(Enabled(page, four::kSettingServerPort[k]), enabled) << "server " << k + 1;
        }
      };
      serverControls(true);  // the device works as Tcp Client
      if (!c.reduced) EXPECT_TRUE(Enabled(page, IDC_COM_USE_VIRTUAL_PORT));
      // Going to Tcp Server and later back to index 0 shows that the rule works in both directions
      // and isn't only applied when the page opens.
      ui::SelectComboIndex(ui::Control(page, IDC_COM_WORK_MODE), kTcpServer);
      serverControls(false);
      if (!c.reduced) {
        EXPECT_TRUE(Enabled(page, IDC_COM_USE_VIRTUAL_PORT));
        ui::Click(ui::Control(page, IDC_COM_USE_VIRTUAL_PORT));  // changes no enabled state
        serverControls(false);
        EXPECT_TRUE(Enabled(page, IDC_COM_USE_VIRTUAL_PORT));
      }
      ui::Snapshot(sheet, std::string("elvrenqw-tcp-server-") + c.name);
      ui::SelectComboIndex(ui::Control(page, IDC_COM_WORK_MODE), 0);
      serverControls(true);
      // Flow control follows the serial mode alone: enabled at index 0, disabled for RS485,
      // enabled again on return. The work mode is back at index 0 by now, so only the serial mode
      // varies in these steps.
      EXPECT_TRUE(Enabled(page, IDC_COM_FLOW_CTRL));
      ui::SelectComboIndex(ui::Control(page, IDC_COM_SERIAL_MODE), kRs485);
      EXPECT_FALSE(Enabled(page, IDC_COM_FLOW_CTRL));
      ui::SelectComboIndex(ui::Control(page, IDC_COM_SERIAL_MODE), 0);
      EXPECT_TRUE(Enabled(page, IDC_COM_FLOW_CTRL));
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (c.reduced)
      RunSetting2(script);
    else
      RunSetting1(script);
    EXPECT_EQ(entry.Result, -2);
  }
}

// ---- duplicate device ports ------------------------------------------------------------------------

// Two connection records on one device port: Setting2 refuses with string 215 and writes
// nothing, Setting1 has no such check.
TEST_F(FourConnection, Setting2RefusesEqualDevicePortsAmongTheFourConnections) {
  SentRecords r = DeviceRecords();
  for (int k = 0; k < 4; ++k) r.sockets[static_cast<size_t>(k)].LocalPort = 8000 + k;
  // The loop above gave the ports 8000 to 8003. Now records 1 and 3 share 8100 while 0 and 2 keep
  // 8000 and 8002. The clash is neither between neighbours nor with record 0, so a check comparing
  // only those pairs would miss it.
  r.sockets[1].LocalPort = r.sockets[3].LocalPort = 8100;
  SetDeviceRecords(r);
  std::wstring message, caption;
  RunSetting2([&] {
    HWND sheet = WaitForSettingSheet();
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    // Text and caption are read while the box is still open, since its window is gone once it is
    // answered. They are compared after the run.
    message = WideMessageText(box.window);
    caption = WideCaption(box.window);
    ui::Snapshot(box.window, "elvrenqw-duplicate-port");
    ui::AnswerMessageBox(box, IDOK);
  });
  EXPECT_EQ(message, ChineseSession() ? L"Zenta端口号不能相同！" : L"Zenta port can not collesion.");
  EXPECT_FALSE(caption.empty());
  EXPECT_EQ(entry.Result, 77);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaName).empty());

  // Empties the call log so that the Setting1 run is judged on its own calls.
  SettingSim_ClearLog();
  RunSetting1([&] { ui::PressSheetButton(WaitForSettingSheet(), PSBTN_OK); });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(LastSent().sockets[3].LocalPort, 8100);
}

// The batch presets put connection k on device port 8000 + k; a batch whose page was never opened
// is still written to every device.
TEST_F(FourConnection, ABatchWithThePageNeverOpenedIsWritten) {
  AddDevice("DEV-2");
  for (int batch = 1; batch <= 2; ++batch) {
    SCOPED_TRACE("BatchSetting" + std::to_string(batch));
    SettingSim_ClearLog();
    zenta::DeviceEntry entries[2] = {MakeEntry("DEV-1"), MakeEntry("DEV-2")};
    bool refused = false;
    // The first lambda operates the sheet that the plug-in call in the second one opens. An ASSERT
    // inside a lambda leaves only that lambda, not the test.
    Run([&] {
          HWND sheet = ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000);
          ASSERT_EQ(ui::PageCount(sheet), 2);
          // Only the network page is filled in. The port page is never selected, so the values
          // checked below come from the batch presets and not from controls.
          TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
          ui::PressSheetButton(sheet, PSBTN_OK);
          ui::MessageBoxInfo box;
          // An unexpected box is remembered and answered, so it doesn't stay open over the sheet.
          // The failure is reported after the run.
          if (MessageBoxWithin2s(&box)) {
            refused = true;
            ui::AnswerMessageBox(box, IDOK);
          }
        },
        [&] { batch == 1 ? plugin->BatchSetting1(entries, 2) : plugin->BatchSetting2(entries, 2); });
    EXPECT_FALSE(refused) << "the batch was refused as a duplicate device port";
    EXPECT_EQ(entries[0].Result, 1);
    EXPECT_EQ(entries[1].Result, 1);
    auto sets = LogOf(SettingSimCall_SetZentaSetting);
    // One setting call per device. The counts are checked on the first call, the record contents
    // on the last.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].SocketCount, 4);
    EXPECT_EQ(sets[0].PortCount, 4);
    const SentRecords sent = LastSent();
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(sent.sockets[k].LocalPort, 8000 + static_cast<int>(k)) << k;
      EXPECT_EQ(sent.sockets[k].ConnectionIndex, 0) << k;
      EXPECT_EQ(sent.ports[k].Baudrate, 0) << k;  // batch baud 0 for a page never opened
      EXPECT_EQ(sent.ports[k].IntervalTimeout, 20) << k;
    }
  }
}

// Static addressing that would leave a device unreachable refuses OK with a message; the sheet
// stays open and nothing is written.
TEST_F(FourConnection, StaticAddressingThatLeavesADeviceUnreachableIsNeverWritten) {
  zenta::DeviceEntry entries[3] = {MakeEntry("DEV-1"), MakeEntry("DEV-2"), MakeEntry("DEV-3")};
  // The first argument is an opener: it starts a new batch run for the script it is handed and
  // passes that script the sheet window. This lets the shared check supply its own scripts while
  // the test decides which sheet they work on.
  ExpectEveryUnusableNetworkRefused(
      [&](const std::function<void(HWND)>& script) {
        Run([&] { script(ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000)); },
            [&] { plugin->BatchSetting1(entries, 3); });
      },
      IDC_BNET_START, IDC_BNET_MASK, entries);
}

// Servers 1 to 4 of the batch pages fill socket records 0 to 3; the reduced batch dialog (18013)
// has the ports of servers 3 and 4 on 1032 and 1033, the full one (198) on 1036 and 1035.
TEST_F(FourConnection, BatchServersOneToFourOnBothBatchSheets) {
  struct Case { int batch; int ports[4]; };
  // Port control IDs are listed in server order, not in numeric order. On the full sheet 7202 goes
  // into control 1036 and must reach socket record 2, while 7203 goes into 1035 and must reach
  // record 3.
  const Case cases[] = {{1, {18002, 1031, 1036, 1035}}, {2, {18002, 1031, 1032, 1033}}};
  const int addresses[4] = {18001, 1074, 1075, 1076};
  for (const Case& c : cases) {
    SCOPED_TRACE("BatchSetting" + std::to_string(c.batch));
    SettingSim_ClearLog();
    zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
    Run([&] {
          HWND sheet = ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000);
          TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
          HWND page = OpenPortPage(sheet, kFirstBatchPortPage);
          for (int k = 0; k < 4; ++k) {
            ui::SetText(ui::Control(page, addresses[k]), "srv" + std::to_string(k + 1) + ".example");
            ui::SetText(ui::Control(page, c.ports[k]), std::to_string(7200 + k));
          }
          ui::PressSheetButton(sheet, PSBTN_OK);
        },
        [&] { c.batch == 1 ? plugin->BatchSetting1(entries, 1) : plugin->BatchSetting2(entries, 1); });
    // Without a successful write there are no records to look at, so this stops the test before
    // they are read and indexed.
    ASSERT_EQ(entries[0].Result, 1);
    const SentRecords sent = LastSent();
    ASSERT_EQ(sent.sockets.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_STREQ(sent.sockets[k].PeerAddr, ("srv" + std::to_string(k + 1) + ".example").c_str()) << k;
      EXPECT_EQ(sent.sockets[k].PeerPort, 7200 + static_cast<int>(k)) << k;
    }
  }
}

// ---- typed batch baud rate ------------------------------------------------------------------------

// The number of the typed text's leading digits; a value no 32-bit field holds is refused with the
// class library's integer prompt and the sheet stays open.
TEST_F(FourConnection, TypedBatchBaudRate) {
  struct Case {
    const char* typed;
    int stored;  // -1: refused
  };
  // The text "-9600" starts with no digit, so its number is 0 and the batch is accepted. The last
  // text is above 2147483647, the upper limit named in the prompt, and is the one refused case.
  const Case cases[] = {{"14400", 14400}, {"0", 0}, {"-9600", 0}, {"99999999999", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SettingSim_ClearLog();
    zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
    std::wstring prompt;
    bool stayedOpen = false;
    Run([&] {
          HWND sheet = ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000);
          TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
          HWND page = OpenPortPage(sheet, kFirstBatchPortPage);
          ui::SetText(ui::Control(page, IDC_BCOM_BAUD), c.typed);
          ui::PressSheetButton(sheet, PSBTN_OK);
          // For an accepted value OK ends the sheet, so the script has nothing more to do. Only
          // the refused value goes on to look for the prompt.
          if (c.stored >= 0) return;
          ui::MessageBoxInfo box;
          if (!MessageBoxWithin2s(&box)) return;  // accepted: the checks below fail
          prompt = WideMessageText(box.window);
          ui::Snapshot(box.window, "elvrenqw-batch-baud-refused");
          ui::AnswerMessageBox(box, IDOK);
          // Sampled after the prompt is answered and before Cancel, the only moment that shows
          // whether the refusal left the sheet open. Cancel then ends the run and gives the entry
          // its result of -2.
          stayedOpen = IsWindow(sheet) && IsWindowVisible(sheet);
          ui::PressSheetButton(sheet, PSBTN_CANCEL);
        },
        [&] { plugin->BatchSetting1(entries, 1); });
    if (c.stored < 0) {
      EXPECT_EQ(prompt, ChineseSession() ? L"请输入一个介于 0 和 2147483647 之间的整数。"
                                         : L"Enter an integer between 0 and 2147483647.");
      EXPECT_TRUE(stayedOpen);
      EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
      EXPECT_EQ(entries[0].Result, -2);
      continue;
    }
    EXPECT_EQ(entries[0].Result, 1);
    const SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 4u);
    EXPECT_EQ(sent.ports[0].Baudrate, c.stored);
    EXPECT_EQ(sent.ports[1].Baudrate, 0);  // the page edits port record 0 only
  }
}

// ---- status sheet ------------------------------------------------------------------------------

TEST_F(FourConnection, StatusSheetShowsTheOnePortsConnectionsOnFourPortPages) {
  zenta::NetStatus net[1];
  zenta::SocketStatus sockets[4];
  zenta::PortStatus ports[4];
  // The current status is read first and only selected fields are changed, so the remaining ones
  // go back as the simulator supplied them.
  ASSERT_EQ(SettingSim_GetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);
  // The 2 shows that only the value 1 counts as connected. All four records get a peer address and
  // port below, so the blanks expected for connections 2 and 3 come from the page and not from
  // empty data.
  const int connected[] = {1, 0, 2, 1};
  for (int k = 0; k < 4; ++k) {
    sockets[k].WorkMode = 0;
    sockets[k].UseSocket = 0;
    sockets[k].Connected = connected[k];
    zenta::SetText(sockets[k].ConnectedPeerAddr, ("192.168.9." + std::to_string(k + 1)).c_str());
    sockets[k].ConnectedPeerPort = 9100 + k;
  }
  const int bauds[] = {1200, 4800, 38400, 115200};
  for (int p = 0; p < 4; ++p) {
    ports[p].Baudrate = bauds[p];
    ports[p].IntervalTimeout = 40 + p;
    ports[p].MaxFrameLength = 700 + p;
    // Gives work modes 1, 2, 3, 1 for the four ports. The serial mode box must show each one
    // lower, as selections 0, 1, 2, 0.
    ports[p].WorkMode = 1 + p % 3;
  }
  ASSERT_EQ(SettingSim_SetStatus("DEV-1", net, 1, sockets, 4, ports, 4), 1);

  std::vector<std::string> tabs;
  // Everything is collected while the sheet is open and compared after it has closed. The
  // selections start at -2, which neither a combo box selection (-1 for none) nor a check state
  // gives, so a value that was never read can't match.
  struct Shown {
    std::string baud, interval, maxFrame;
    int serialMode = -2, workMode = -2, useTick = -2;
    std::string state[4], peer[4], peerPort[4];
  } shown[4];
  Run([&] {
        HWND sheet = ui::WaitForWindow("#32770", Lang("Parameter Status", "参数状态"), 15000);
        tabs = ui::TabTitles(sheet);
        for (int p = 0; p < 4; ++p) {
          HWND page = OpenPortPage(sheet, kFirstPortPage + p);
          if (p == 0) ui::Snapshot(sheet, "elvrenqw-status-port1");
          Shown& s = shown[p];
          s.baud = ui::ComboText(ui::Control(page, IDC_QCOM_BAUD));
          s.interval = ui::GetText(ui::Control(page, IDC_QCOM_INTERVAL));
          s.maxFrame = ui::GetText(ui::Control(page, IDC_QCOM_MAX_FRAME));
          s.serialMode = ui::ComboSelection(ui::Control(page, IDC_QCOM_SERIAL_MODE));
          s.workMode = ui::ComboSelection(ui::Control(page, IDC_QCOM_WORK_MODE));
          s.useTick = ui::CheckState(ui::Control(page, IDC_QCOM_USE_VIRTUAL_PORT));
          // The same four connections are read on each of the four port pages, since all of them
          // belong to the one serial port. Only the port fields differ from page to page.
          for (int k = 0; k < 4; ++k) {
            s.state[k] = ui::GetText(ui::Control(page, four::kStatusConnState[k]));
            s.peer[k] = ui::GetText(ui::Control(page, four::kStatusConnPeerAddr[k]));
            s.peerPort[k] = ui::GetText(ui::Control(page, four::kStatusConnPeerPort[k]));
          }
        }
        ui::PressSheetButton(sheet, PSBTN_CANCEL);
      },
      [&] { plugin->QueryStatus(&entry); });
  // Two pages for information and network plus four for the ports. It must hold before the loop
  // indexes up to tabs[5].
  ASSERT_EQ(tabs.size(), 6u);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE("status page " + std::to_string(p + 1));
    const std::string number = std::to_string(p + 1);
    EXPECT_EQ(tabs[static_cast<size_t>(kFirstPortPage + p)],
              ChineseSession() ? "串口" + number + "状态" : "Serial port " + number + " status");
    const Shown& s = shown[p];
    EXPECT_EQ(s.baud, std::to_string(bauds[p]));
    EXPECT_EQ(s.interval, std::to_string(40 + p));
    EXPECT_EQ(s.maxFrame, std::to_string(700 + p));
    EXPECT_EQ(s.serialMode, p % 3);
    EXPECT_EQ(s.workMode, 0);
    // All socket records have UseSocket 0, yet the box is expected to be ticked: the flag and the
    // tick have opposite senses.
    EXPECT_EQ(s.useTick, BST_CHECKED);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("connection " + std::to_string(k + 1));
      if (connected[k] == 1) {
        EXPECT_EQ(s.state[k], Lang("Connected", "连接"));
        EXPECT_EQ(s.peer[k], "192.168.9." + std::to_string(k + 1));
        EXPECT_EQ(s.peerPort[k], std::to_string(9100 + k));
      } else {
        EXPECT_EQ(s.state[k], Lang("No Connection", "未连接"));
        EXPECT_EQ(s.peer[k], "");
        EXPECT_EQ(s.peerPort[k], "");
      }
    }
  }
  auto polls = LogOf(SettingSimCall_GetZentaStatus);
  ASSERT_FALSE(polls.empty());
  EXPECT_EQ(polls[0].SocketCount, 4);
  EXPECT_EQ(polls[0].PortCount, 4);
}

// ---- quick setting -------------------------------------------------------------------------------

TEST_F(FourConnection, QuickSettingAimsTheFourConnectionsAndKeepsIndexFields) {
  const SentRecords read = DistinctDevice();
  Run([&] {
        HWND dialog = WaitForDialogOver(nullptr);
        ui::Snapshot(dialog, "elvrenqw-quick");
        ui::PressOk(dialog);
      },
      [&] { plugin->QuicklySetting(&entry); });
  EXPECT_EQ(entry.Result, 1);
  const SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("connection " + std::to_string(k));
    // Both ports count up with the connection, so connection 2 gets 8002 on either side.
    // DefaultSetting differs here, keeping the peer port at 8000 for all four.
    EXPECT_EQ(sent.sockets[k].LocalPort, 8000 + static_cast<int>(k));
    EXPECT_EQ(sent.sockets[k].PeerPort, 8000 + static_cast<int>(k));
    EXPECT_EQ(sent.sockets[k].WorkMode, 0);
    EXPECT_EQ(sent.sockets[k].UseSocket, 0);
    // The index fields must still be the 7 and 10 + k planted by DistinctDevice, although the
    // ports and modes around them were rewritten.
    EXPECT_EQ(sent.sockets[k].PortIndex, read.sockets[k].PortIndex);
    EXPECT_EQ(sent.sockets[k].ConnectionIndex, read.sockets[k].ConnectionIndex);
  }
  EXPECT_EQ(sent.ports[0].Baudrate, 9600);
  EXPECT_EQ(sent.ports[0].Databit, 8);
  EXPECT_EQ(sent.ports[0].Stopbit, 1);
  EXPECT_EQ(sent.ports[0].PortIndex, read.ports[0].PortIndex);
  // The quick setting changes the line of port record 0 only, so the other three must match what
  // was read byte for byte.
  for (size_t p = 1; p < 4; ++p)
    EXPECT_TRUE(SameBytes(&sent.ports[p], &read.ports[p], sizeof(zenta::PortSetting))) << "port record " << p;
}

// ---- defaults file ---------------------------------------------------------------------------------

// Save Default writes the network, the one port and its four connections, shows family B's
// messages 205 and 206 with caption 207, and Load Default gives the records back without
// renumbering the index fields.
TEST_F(FourConnection, SaveAndLoadDefault) {
  const SentRecords read = DistinctDevice();
  const std::string ini = HostDirectory() + "Default\\001A.ini";
  std::string failedText, failedCaption, savedText, savedCaption;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    OpenPortPage(sheet, kFirstPortPage);
    // Writing a profile file doesn't create missing directories, so this first save has to fail
    // and brings up the failure message.
    ui::ClickId(sheet, 101);  // Save Default without the Default directory
    ui::MessageBoxInfo failed = ui::WaitForMessageBox();
    failedText = failed.text;
    failedCaption = failed.caption;
    ui::AnswerMessageBox(failed, IDOK);
    // The writes after the box go on once it is closed: let them finish before the directory exists.
    ui::Sync(sheet);
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    ui::ClickId(sheet, 101);
    ui::MessageBoxInfo saved = ui::WaitForMessageBox();
    savedText = saved.text;
    savedCaption = saved.caption;
    ui::Snapshot(saved.window, "elvrenqw-default-saved");
    ui::AnswerMessageBox(saved, IDOK);
    // Waits up to 400 × 25 ms, 10 seconds, for the use flag of the last section to reach the file.
    // The default -1 means "not there yet"; the stored value is 1 (3 % 2), so it can't be confused
    // with it. Loading sooner could read a half-written file.
    for (int i = 0; i < 400 && GetPrivateProfileIntA("Socket3", "UseSocket", -1, ini.c_str()) == -1; ++i) Sleep(25);
    ui::ClickId(sheet, 100);  // Load Default
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(failedText, Lang("Default setting is saved failed !", "默认参数保存失败！"));
  EXPECT_EQ(savedText, Lang("Default setting is saved successful !", "默认参数保存成功！"));
  EXPECT_EQ(failedCaption, Lang("Prompt", "提示信息"));
  EXPECT_EQ(savedCaption, Lang("Prompt", "提示信息"));

  char names[1024] = {};
  const DWORD n = GetPrivateProfileSectionNamesA(names, sizeof(names), ini.c_str());
  std::vector<std::string> sections;
  // The section names come back as consecutive zero-terminated strings ended by an empty one. The
  // loop steps over each name and its terminator, and n also bounds it when the file gives
  // nothing.
  for (const char* s = names; s < names + n && *s; s += strlen(s) + 1) sections.push_back(s);
  // Only COM0 is saved for the ports, against four socket sections. Port records 1 to 3 therefore
  // can't come from the file, and the final comparison requires them to go out as the device held
  // them.
  EXPECT_EQ(sections, (std::vector<std::string>{"Network", "COM0", "Socket0", "Socket1", "Socket2", "Socket3"}));

  ExpectAsRead(LastSent(), read);
}

// DefaultSetting numbers the four connections of port 0 and gives only the first one a peer
// (port records 1 to 3 going out all zero is a row of the model table).
TEST_F(FourConnection, DefaultSettingNumbersTheFourConnectionsOfTheOnePort) {
  // DefaultSetting opens no sheet, so it is called directly without a script.
  EXPECT_TRUE(plugin->DefaultSetting(&entry));
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "10.1.1.10");
  const SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 4u);
  ASSERT_EQ(sent.sockets.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("connection " + std::to_string(k));
    EXPECT_EQ(sent.sockets[k].PortIndex, 0);
    EXPECT_EQ(sent.sockets[k].ConnectionIndex, static_cast<int>(k));
    EXPECT_EQ(sent.sockets[k].LocalPort, 8000 + static_cast<int>(k));
    // The peer port is the same for all four connections, while the local port above counts up
    // from 8000 to 8003.
    EXPECT_EQ(sent.sockets[k].PeerPort, 8000);
    EXPECT_STREQ(sent.sockets[k].PeerAddr, k == 0 ? "10.1.1.1" : "0.0.0.0");
  }
}
