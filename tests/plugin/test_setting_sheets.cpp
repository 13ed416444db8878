// Setting1 and Setting2 through the exports, with the real sheets operated by the UI driver.
#include <cstring>

#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// Tab positions in the sheet. Port p, counted from 0, sits on tab kFirstPortPage + p and owns
// ports[p] and the six socket records from sockets[p * 6]; the second port is therefore tab 3,
// ports[1] and sockets[6] to sockets[11].
constexpr int kInfoPage = 0, kNetPage = 1, kFirstPortPage = 2;
// Ids of buttons on the sheet window itself, not on a page, so the tests click them whichever page
// is active.
constexpr int kExtraLoadDefault = 100, kExtraSaveDefault = 101;

// Bytes a setting record carries for the device library only must reach it unchanged.
void ExpectUntouchedBytesAsRead(const SentRecords& read, const SentRecords& sent) {
  // The sizes are compared first because the loops below index both sets with the counts of the
  // read one. A failed ASSERT here returns from this helper alone, so the calling test goes on and
  // has to guard its own indexing.
  ASSERT_EQ(sent.net.size(), read.net.size());
  ASSERT_EQ(sent.sockets.size(), read.sockets.size());
  ASSERT_EQ(sent.ports.size(), read.ports.size());
  EXPECT_EQ(sent.net[0].Reserved0, read.net[0].Reserved0);
  EXPECT_EQ(0, memcmp(sent.net[0].Untouched, read.net[0].Untouched, sizeof(read.net[0].Untouched)));
  for (size_t k = 0; k < read.sockets.size(); ++k)
    EXPECT_EQ(0, memcmp(sent.sockets[k].Untouched, read.sockets[k].Untouched, sizeof(read.sockets[k].Untouched))) << k;
  for (size_t p = 0; p < read.ports.size(); ++p) {
    EXPECT_EQ(sent.ports[p].Reserved32, read.ports[p].Reserved32) << p;
    EXPECT_EQ(0, memcmp(sent.ports[p].Untouched36, read.ports[p].Untouched36, sizeof(read.ports[p].Untouched36))) << p;
    EXPECT_EQ(0, memcmp(sent.ports[p].Untouched52, read.ports[p].Untouched52, sizeof(read.ports[p].Untouched52))) << p;
  }
}

// An empty fixture that gives these tests their own suite name; TwoPortSheets below is its
// counterpart for another model.
class SettingSheets : public SheetTest {};

}  // namespace

// The main road: edit every kind of page, OK, the name stored, written and applied.
TEST_F(SettingSheets, EditOnEachKindOfPageThenOkWritesAndApplies) {
  // Taken before the sheet opens, as the baseline for what the save may and may not change.
  const SentRecords read = DeviceRecords();
  std::vector<std::string> tabs;
  // The script stores what it sees in captured locals, and the checks follow once the export has
  // returned. An ASSERT inside the lambda would merely leave the lambda, before the button press
  // that ends the sheet.
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    tabs = ui::TabTitles(sheet);
    ui::Snapshot(sheet, "setting1-info");
    ui::SetText(ui::Control(sheet, IDC_INFO_NAME), "Line 7 gateway");
    ui::SelectPage(sheet, kNetPage);
    ui::Snapshot(sheet, "setting1-network");
    ui::SetIpAddress(ui::Control(sheet, IDC_NET_GATEWAY), 192, 168, 1, 254);
    // The second port's page, so the edits below must land in ports[1] and sockets[6], leaving the
    // first port's records alone.
    ui::SelectPage(sheet, kFirstPortPage + 1);
    ui::Snapshot(sheet, "setting1-port2");
    ui::SetText(ui::Control(sheet, IDC_COM_DEVICE_PORT), "9001");
    ui::SelectComboText(ui::Control(sheet, IDC_COM_BAUD), "115200");
    ui::SelectComboIndex(ui::Control(sheet, IDC_COM_PARITY), 2);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  // Information, network and four port pages. The ASSERT guards the indexing of tabs[2] and
  // tabs[5].
  ASSERT_EQ(tabs.size(), 6u);
  EXPECT_EQ(tabs[2], Lang("Serial port 1 parameter setting", "串口1参数设置"));
  EXPECT_EQ(tabs[5], Lang("Serial port 4 parameter setting", "串口4参数设置"));

  // The Result values these tests expect: 1 after a write, -2 after Cancel, -1 after a failed
  // read, and the host's own 77 where the export leaves the field alone.
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "192.168.1.200");
  EXPECT_STREQ(entry.Name, "Line 7 gateway");
  auto names = LogOf(SettingSimCall_SetZentaName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_STREQ(names[0].Text1, "Line 7 gateway");
  EXPECT_EQ(names[0].TimeoutMs, 2500);
  auto gets = LogOf(SettingSimCall_GetZentaSetting);
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].TimeoutMs, 2500);
  // at(0) throws on an empty log, so a missing call fails the test instead of reading past the
  // end.
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).at(0).TimeoutMs, 3000);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).at(0).TimeoutMs, 2000);

  SentRecords sent = LastSent();

  ASSERT_FALSE(sent.ports.empty());
  ExpectUntouchedBytesAsRead(read, sent);
  EXPECT_STREQ(sent.net[0].Gateway, "192.168.1.254");
  EXPECT_STREQ(sent.net[0].Addr, read.net[0].Addr);
  // The device port of a serial port is the LocalPort of its first socket record, here 1 * 6 = 6.
  EXPECT_EQ(sent.sockets[6].LocalPort, 9001);
  EXPECT_EQ(sent.ports[1].Baudrate, 115200);
  EXPECT_EQ(sent.ports[1].Parity, 2);
  // Ports whose pages were never opened go out byte for byte as read.
  for (size_t p : {0u, 2u, 3u}) EXPECT_EQ(0, memcmp(&sent.ports[p], &read.ports[p], sizeof(read.ports[p]))) << p;
  // The first port's six sockets are compared whole. The loop stops before record 6, which holds
  // the edited 9001.
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(0, memcmp(&sent.sockets[k], &read.sockets[k], sizeof(read.sockets[k]))) << k;

  // A fresh entry, because the one used above already holds the new name and would prove nothing
  // about what was stored.
  zenta::DeviceEntry reread = MakeEntry("DEV-1");
  plugin->DefaultSetting(&reread);  // its tail reloads name.dat
  EXPECT_STREQ(reread.Name, "Line 7 gateway");
}

TEST_F(SettingSheets, CancelSendsNothingAndGivesMinusTwo) {
  RunSetting1([&] { ui::PressSheetButton(WaitForSettingSheet(), PSBTN_CANCEL); });
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaName).empty());
}

TEST_F(SettingSheets, ReadFailuresGiveMinusOneWithoutASheet) {
  for (SettingSimCall call : {SettingSimCall_GetZentaSetting, SettingSimCall_GetDeviceInfo}) {
    // The use count is cumulative, so count + 1 picks exactly the next use of this call. It is set
    // again before Setting2 because Setting1 has used it up by then.
    SettingSim_FailOn(call, SettingSim_UseCount(call) + 1);
    entry = MakeEntry("DEV-1");
    // Called directly, without a script: no sheet is expected, so there is nothing to operate or
    // close.
    plugin->Setting1(&entry);
    EXPECT_EQ(entry.Result, -1) << SettingSim_CallName(call);
    // Rebuilt so that the -1 left by Setting1 cannot satisfy the check on Setting2.
    entry = MakeEntry("DEV-1");
    SettingSim_FailOn(call, SettingSim_UseCount(call) + 1);
    plugin->Setting2(&entry);
    EXPECT_EQ(entry.Result, -1) << SettingSim_CallName(call);
  }
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

TEST_F(SettingSheets, LoadDefaultThenCancelSendsNothing) {
  std::string devicePort;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    ui::ClickId(sheet, kExtraLoadDefault);
    // Read while the sheet is open, since the control is gone once Cancel has closed it.
    devicePort = ui::GetText(ui::Control(sheet, IDC_COM_DEVICE_PORT));
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(devicePort, "8000");  // the built-in default of port 1 without a file
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

TEST_F(SettingSheets, SaveDefaultWithOnlyTheInformationPageWritesTheDevicesRecords) {
  // Saving needs this folder to exist already; the next test shows the failure message without it.
  // The return value is ignored because an existing folder serves as well.
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  SentRecords r = DeviceRecords();
  // Both values belong to the last port (sockets[18] is 3 * 6, its first socket), whose page this
  // test leaves closed. They can reach the file only from the device's records, not from page
  // controls.
  r.ports[3].Baudrate = 38400;
  r.sockets[18].LocalPort = 4321;
  SetDeviceRecords(r);
  ui::MessageBoxInfo box;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::ClickId(sheet, kExtraSaveDefault);
    box = ui::WaitForMessageBox();
    // The message box is answered before the sheet's button is pressed, as the sheet waits behind
    // it.
    ui::AnswerMessageBox(box, IDOK);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(box.text, Lang("Default setting is saved successful !", "默认参数保存成功！"));
  EXPECT_EQ(box.caption, Lang("Prompt", "提示信息"));
  const std::string ini = HostDirectory() + "Default\\001A.ini";
  // Section numbers count from 0, so COM3 is the fourth port and Socket23 the last of 24 sockets.
  // The fallback -1 tells a missing key or file apart from a stored value.
  EXPECT_EQ(GetPrivateProfileIntA("COM3", "Baudrate", -1, ini.c_str()), 38400);
  EXPECT_EQ(GetPrivateProfileIntA("COM0", "Baudrate", -1, ini.c_str()), 9600);
  EXPECT_EQ(GetPrivateProfileIntA("Socket18", "LocalPort", -1, ini.c_str()), 4321);
  EXPECT_EQ(GetPrivateProfileIntA("Socket23", "UseSocket", -1, ini.c_str()), 1);
  EXPECT_EQ(GetPrivateProfileIntA("Network", "UseStaticIp", -1, ini.c_str()), 1);
  // Saving defaults does not count as a write to the device: Cancel afterwards still gives -2.
  EXPECT_EQ(entry.Result, -2);
}

// Unlike the test above, this one creates no Default folder and depends on the fixture's host
// directory having none.
TEST_F(SettingSheets, SaveDefaultWithoutTheDirectoryShowsTheFailure) {
  ui::MessageBoxInfo box;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::ClickId(sheet, kExtraSaveDefault);
    box = ui::WaitForMessageBox();
    ui::AnswerMessageBox(box, IDOK);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(box.text, Lang("Default setting is saved failed !", "默认参数保存失败！"));
}

// Port 1 and port 2 on device port 8001: Setting2 refuses, Setting1 writes.
TEST_F(SettingSheets, DuplicateDevicePortStopsOnlySetting2) {
  SentRecords r = DeviceRecords();
  // Records 6 and 12 are the first sockets of the second and third port pages (1 * 6 and 2 * 6),
  // the ones that carry the device port.
  r.sockets[6].LocalPort = 8001;
  r.sockets[12].LocalPort = 8001;
  SetDeviceRecords(r);
  ui::MessageBoxInfo box;
  RunSetting2([&] {
    // OK is pressed with the information page showing and no port page opened, so the collision
    // has to be found in the records as read.
    ui::PressSheetButton(WaitForSettingSheet(), PSBTN_OK);
    box = ui::WaitForMessageBox();
    // Answering the box is the script's last step: no Cancel follows, so the sheet has to end by
    // itself after the refusal.
    ui::AnswerMessageBox(box, IDOK);
  });
  EXPECT_EQ(box.text, Lang("Zenta Port can't collision!", "Zenta端口号不能相同！"));
  // Still the host's value: the refusal reports neither a write, a cancel nor a failed read.
  EXPECT_EQ(entry.Result, 77);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaName).empty());

  // Runs against the same device records, collision included. The log was just shown to be empty,
  // so the single write counted below is Setting1's.
  RunSetting1([&] { ui::PressSheetButton(WaitForSettingSheet(), PSBTN_OK); });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
}

TEST_F(SettingSheets, Setting2UsesItsTimeOutsAndFixesTheLineParameters) {
  SentRecords r = DeviceRecords();
  // Each value differs from the one Setting2 is expected to store (9600, 8, 0, 1 and UseSocket 0),
  // so a field that was merely passed through would fail.
  r.ports[0].Baudrate = 57600;
  r.ports[0].Databit = 7;
  r.ports[0].Parity = 1;
  r.ports[0].Stopbit = 2;
  r.sockets[0].UseSocket = 1;
  SetDeviceRecords(r);
  // Starts at the value that fails the check, so a script that ends early cannot pass by default.
  // Other tests here preset their flags the same way.
  bool baudShown = true;
  RunSetting2([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    ui::Snapshot(sheet, "setting2-port1");
    baudShown = ui::HasControl(ui::ActivePage(sheet), IDC_COM_BAUD);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_FALSE(baudShown);
  EXPECT_EQ(entry.Result, 1);
  // Setting2 writes with 2000 ms and applies with 1000 ms, where Setting1 uses 3000 and 2000 for
  // the same device.
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).at(0).TimeoutMs, 2000);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).at(0).TimeoutMs, 1000);
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  EXPECT_EQ(sent.ports[0].Baudrate, 9600);
  EXPECT_EQ(sent.ports[0].Databit, 8);
  EXPECT_EQ(sent.ports[0].Parity, 0);
  EXPECT_EQ(sent.ports[0].Stopbit, 1);
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
  EXPECT_EQ(sent.ports[1].Baudrate, r.ports[1].Baudrate);  // never opened
}

// Server check boxes, "0.0.0.0", Tcp Server and the serial modes decide what can be edited.
TEST_F(SettingSheets, PortPageEnableRules) {
  SentRecords r = DeviceRecords();
  for (int k = 0; k < 6; ++k) zenta::SetText(r.sockets[static_cast<size_t>(k)].PeerAddr, k == 1 ? "0.0.0.0" : "10.0.0.9");
  r.ports[0].WorkMode = 1;
  SetDeviceRecords(r);
  struct Seen { bool edit2, port2, edit3, box2Checked, box3Checked; };
  Seen client{}, server{};
  bool localButtonInServerMode = true, boxesInServerMode = true, flowAt232 = false, flowAt485 = true;
  std::string clearedText;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    HWND page = ui::ActivePage(sheet);
    // Reads the controls anew at each call, so the same five facts can be taken in client mode and
    // again in server mode.
    auto seen = [&] {
      return Seen{ui::IsEnabled(ui::Control(page, IDC_COM_SERVER2_ADDR)), ui::IsEnabled(ui::Control(page, IDC_COM_SERVER2_PORT)),
                  ui::IsEnabled(ui::Control(page, IDC_COM_SERVER3_ADDR)),
                  ui::CheckState(ui::Control(page, IDC_COM_SERVER2_CHECK)) == BST_CHECKED,
                  ui::CheckState(ui::Control(page, IDC_COM_SERVER3_CHECK)) == BST_CHECKED};
    };
    client = seen();
    flowAt232 = ui::IsEnabled(ui::Control(page, IDC_COM_FLOW_CTRL));
    // The serial mode list counts from 0 but the record from 1: item 1 is stored as
    // ports[0].WorkMode 2, and the 1 set above shows as item 0.
    ui::SelectComboIndex(ui::Control(page, IDC_COM_SERIAL_MODE), 1);
    flowAt485 = ui::IsEnabled(ui::Control(page, IDC_COM_FLOW_CTRL));
    // Clearing server 3's box puts "0.0.0.0" into its address and disables its edits.
    ui::Click(ui::Control(page, IDC_COM_SERVER3_CHECK));
    clearedText = ui::GetText(ui::Control(page, IDC_COM_SERVER3_ADDR));
    // This list sets the socket's WorkMode and has no such offset: item 1, Tcp Server, is stored
    // as 1.
    ui::SelectComboIndex(ui::Control(page, IDC_COM_WORK_MODE), 1);
    server = seen();
    localButtonInServerMode = ui::IsEnabled(ui::Control(page, IDC_COM_LOCAL_IP));
    boxesInServerMode = ui::IsEnabled(ui::Control(page, IDC_COM_SERVER1_CHECK));
    ui::Snapshot(sheet, "setting1-port1-server-mode");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_FALSE(client.edit2);
  EXPECT_FALSE(client.port2);
  EXPECT_FALSE(client.box2Checked);
  EXPECT_TRUE(client.edit3);
  EXPECT_TRUE(client.box3Checked);
  EXPECT_TRUE(flowAt232);
  EXPECT_FALSE(flowAt485);
  EXPECT_EQ(clearedText, "0.0.0.0");
  EXPECT_FALSE(server.edit3);
  EXPECT_FALSE(localButtonInServerMode);
  EXPECT_FALSE(boxesInServerMode);
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  EXPECT_EQ(sent.sockets[0].WorkMode, 1);
  EXPECT_STREQ(sent.sockets[2].PeerAddr, "0.0.0.0");
  // Clearing a server's box replaces its address but leaves its port number as it was.
  EXPECT_EQ(sent.sockets[2].PeerPort, r.sockets[2].PeerPort);
  EXPECT_STREQ(sent.sockets[3].PeerAddr, "10.0.0.9");  // saved as shown in server mode
  EXPECT_EQ(sent.ports[0].WorkMode, 2);
  // Flow control is disabled in the 485 mode, yet its stored value survives the save.
  EXPECT_EQ(sent.ports[0].FlowCtrl, r.ports[0].FlowCtrl);
}

// A value that no list item holds keeps the record's value when saved.
TEST_F(SettingSheets, ValuesOutsideTheListsAreKept) {
  SentRecords r = DeviceRecords();
  r.ports[0].Baudrate = 14400;
  r.ports[0].Parity = 9;
  r.ports[0].FlowCtrl = 7;
  // Two fields share the name WorkMode: the one in ports[0] feeds the serial mode list, the one in
  // sockets[0] the client/server list. Neither 5 here nor 4 below matches an item.
  r.ports[0].WorkMode = 5;
  r.ports[0].Databit = 5;
  r.sockets[0].WorkMode = 4;
  SetDeviceRecords(r);
  // Preset to 0, a valid item index, so the -1 expected later has to come from the lists.
  int workMode = 0, parity = 0, flow = 0, serialMode = 0;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    workMode = ui::ComboSelection(ui::Control(sheet, IDC_COM_WORK_MODE));
    parity = ui::ComboSelection(ui::Control(sheet, IDC_COM_PARITY));
    flow = ui::ComboSelection(ui::Control(sheet, IDC_COM_FLOW_CTRL));
    serialMode = ui::ComboSelection(ui::Control(sheet, IDC_COM_SERIAL_MODE));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  // The lists show no selection.
  EXPECT_EQ(workMode, -1);
  EXPECT_EQ(parity, -1);
  EXPECT_EQ(flow, -1);
  EXPECT_EQ(serialMode, -1);
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  // With no item selected, saving must leave the field alone; turning -1 into a value would
  // overwrite the device's setting although the user changed nothing.
  EXPECT_EQ(sent.ports[0].Baudrate, 14400);
  EXPECT_EQ(sent.ports[0].Parity, 9);
  EXPECT_EQ(sent.ports[0].FlowCtrl, 7);
  EXPECT_EQ(sent.ports[0].WorkMode, 5);
  EXPECT_EQ(sent.ports[0].Databit, 5);
  EXPECT_EQ(sent.sockets[0].WorkMode, 4);
}

// Load Default of line values that no list item holds, onto a page that shows listed ones: the
// lists lose their selection and OK keeps the loaded values, as on the first showing.
TEST_F(SettingSheets, LoadDefaultOfValuesOutsideTheListsKeepsThem) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  // Just three keys of the first port are given, each with a value missing from its list.
  WriteTextFile(HostDirectory() + "Default\\001A.ini", "[COM0]\r\nBaudrate=14400\r\nDatabit=5\r\nStopbit=3\r\n");
  const int lists[] = {IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_STOP_BITS};
  std::vector<std::string> before, after;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    // Proves that every list had a selection before the load. Without this the empty texts
    // afterwards could simply be the initial state.
    for (int id : lists) before.push_back(ui::ComboText(ui::Control(sheet, id)));
    ui::ClickId(sheet, kExtraLoadDefault);
    // Lets the sheet catch up with the click before the lists are read again.
    ui::Sync(sheet);
    for (int id : lists) after.push_back(ui::ComboText(ui::Control(sheet, id)));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(before, (std::vector<std::string>{"9600", "8", "1"}));
  EXPECT_EQ(after, (std::vector<std::string>{"", "", ""}));
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  EXPECT_EQ(sent.ports[0].Baudrate, 14400);
  EXPECT_EQ(sent.ports[0].Databit, 5);
  EXPECT_EQ(sent.ports[0].Stopbit, 3);
}

// The use tick of dialog 196 is ticked for UseSocket 0 and clear for any other value; saving
// stores 0 for a ticked box and 1 for a clear one. Each port's tick is turned over before OK.
TEST_F(SettingSheets, UseTickShowsAndStoresUseSocketZero) {
  SentRecords r = DeviceRecords();
  const int shownUse[] = {0, 1, 5, 0};  // UseSocket of the first record of ports 1 to 4
  // p * 6 is the first socket record of port p, the one the use tick reads and writes.
  for (int p = 0; p < 4; ++p) r.sockets[p * 6].UseSocket = shownUse[p];
  SetDeviceRecords(r);
  std::vector<int> ticks;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    for (int p = 0; p < 4; ++p) {
      // Each page has to be opened, because a port whose page stays closed is sent as it was read.
      ui::SelectPage(sheet, kFirstPortPage + p);
      HWND box = ui::Control(ui::ActivePage(sheet), IDC_COM_USE_VIRTUAL_PORT);
      ticks.push_back(ui::CheckState(box));
      ui::Click(box);
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(ticks, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
  // Port 3 shows the loss of detail: 5 appears as a clear box, the click ticks it, and 0 is
  // stored. Port 1 goes the other way, from 0 through ticked and cleared to 1.
  EXPECT_EQ(UseSocketOfEachPort(LastSent()), (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(SettingSheets, AdvancedWithTextsStoresTheirNumbers) {
  std::string shownInterval;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage + 2);
    // The button belongs to the port page, so it is looked up there and not on the sheet.
    ui::ClickId(ui::ActivePage(sheet), IDC_COM_ADVANCED);
    HWND advanced = WaitForDialogOver(sheet);
    ui::Snapshot(advanced, "advanced");
    shownInterval = ui::GetText(ui::Control(advanced, IDC_ADV_INTERVAL));
    ui::SetText(ui::Control(advanced, IDC_ADV_INTERVAL), "abc");
    ui::SetText(ui::Control(advanced, IDC_ADV_MAX_FRAME), "abc");
    ui::PressOk(advanced);
    // The dialog must be gone before the sheet's OK is pressed. Its own OK hands the values to the
    // page; the sheet's OK sends them to the device.
    ui::WaitForClose(advanced);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(shownInterval, "20");
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  // Text that is not a number is stored as 0 without a prompt, unlike the port fields, which are
  // checked against a range. The 20 shown beforehand proves that the 0 comes from the text.
  EXPECT_EQ(sent.ports[2].IntervalTimeout, 0);
  EXPECT_EQ(sent.ports[2].MaxFrameLength, 0);
}

TEST_F(SettingSheets, NetworkAndInformationPages) {
  SettingSimDevice dev;
  SettingSim_GetDevice("DEV-1", &dev);
  // Each byte becomes one hexadecimal part without leading zeros: 02, 00, 01, 0C gives "2.0.1.C".
  dev.FirmwareVersion = 0x0200010C;
  SettingSim_UpdateDevice(&dev);
  std::string version, model, typedName;
  bool addressEnabled = true, maskEnabled = true, gatewayEnabled = false;
  std::string address;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    version = ui::GetText(ui::Control(sheet, IDC_INFO_VERSION));
    model = ui::GetText(ui::Control(sheet, IDC_INFO_MODEL));
    // Typed rather than set, because an edit control's length limit applies to typing and not to
    // text set by a program. Of the 25 letters, the first 19 (A to S) are kept.
    ui::TypeText(ui::Control(sheet, IDC_INFO_NAME), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    typedName = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    ui::SelectPage(sheet, kNetPage);
    ui::Click(ui::Control(sheet, IDC_NET_AUTO_IP));
    addressEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_ADDRESS));
    maskEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_MASK));
    // The automatic address setting locks address and mask but leaves the gateway editable.
    gatewayEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_GATEWAY));
    address = ui::IpAddressText(ui::Control(sheet, IDC_NET_ADDRESS));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(version, "2.0.1.C");
  EXPECT_EQ(model, "Zenta-AmbrelQx");
  EXPECT_EQ(typedName, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_FALSE(addressEnabled);
  EXPECT_FALSE(maskEnabled);
  EXPECT_TRUE(gatewayEnabled);
  EXPECT_EQ(address, "0.0.0.0");
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  EXPECT_EQ(sent.net[0].UseStaticIp, 0);
  EXPECT_STREQ(sent.net[0].Addr, "0.0.0.0");
  EXPECT_STREQ(sent.net[0].NetMask, "0.0.0.0");
  EXPECT_STREQ(entry.Address, "0.0.0.0");
  EXPECT_STREQ(LogOf(SettingSimCall_SetZentaName).at(0).Text1, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(SettingSheets, ModelTextFailingKeepsTheName) {
  // Fails every use of the call, where SettingSim_FailOn picks a single one. The sheet must still
  // open with the host's name and the version.
  SettingSim_FailAlways(SettingSimCall_GetModelString, 1);
  zenta::SetText(entry.Name, "Kept name");
  std::string name, version;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    name = ui::GetText(ui::Control(sheet, IDC_INFO_NAME));
    version = ui::GetText(ui::Control(sheet, IDC_INFO_VERSION));
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(name, "Kept name");
  EXPECT_EQ(version, "1.2.3.4");
  EXPECT_STREQ(LogOf(SettingSimCall_SetZentaName).at(0).Text1, "Kept name");
}

// Port fields outside 0-65535: the class library's prompt, the sheet stays open, nothing is sent.
// (Server 1 is in use, so its edits are enabled: a disabled one is never checked.)
TEST_F(SettingSheets, PortOutOfRangeShowsThePromptAndKeepsTheSheetOpen) {
  SentRecords device = DeviceRecords();
  zenta::SetText(device.sockets[0].PeerAddr, "10.0.0.1");
  SetDeviceRecords(device);
  ui::MessageBoxInfo box;
  int activeAfter = -1;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    ui::SetText(ui::Control(sheet, IDC_COM_SERVER1_PORT), "70000");
    ui::PressSheetButton(sheet, PSBTN_OK);
    box = ui::WaitForMessageBox();
    ui::AnswerMessageBox(box, IDOK);
    // The page is read after the prompt is closed, to show that OK left the faulty field's page in
    // front.
    activeAfter = ui::ActivePageIndex(sheet);
    // The sheet is still open after the refused OK. Cancel closes it although the field still
    // holds 70000, and gives the -2 checked below.
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(box.text, Lang("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。"));
  EXPECT_EQ(activeAfter, kFirstPortPage);
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

namespace {
// The one- and two-port models: no server check boxes, the server edits follow the work mode.
class TwoPortSheets : public SheetTest {
 protected:
  void SetUp() override {
    // Chosen before the base class sets up, so that its setup already sees this model's library
    // name.
    dll = "CorvelQx.dll";
    SheetTest::SetUp();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    // Two ports with six sockets each. A failed ASSERT in SetUp makes GoogleTest skip the test
    // body, so no test runs without the device.
    dev.SocketCount = 12;
    dev.PortCount = 2;
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }
};
}  // namespace

TEST_F(TwoPortSheets, ServerEditsFollowTheWorkModeAlone) {
  SentRecords r = DeviceRecords();
  ASSERT_EQ(r.sockets.size(), 12u);
  zenta::SetText(r.sockets[0].PeerAddr, "10.0.0.1");
  // Servers 2 to 6 get the address that would disable them on the four-port model's page; here
  // their edits must stay enabled in client mode.
  for (int k = 1; k < 6; ++k) zenta::SetText(r.sockets[static_cast<size_t>(k)].PeerAddr, "0.0.0.0");
  SetDeviceRecords(r);
  std::vector<bool> clientEnabled, serverEnabled;
  size_t pages = 0;
  bool boxes = true, localInServer = true;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    pages = static_cast<size_t>(ui::PageCount(sheet));
    ui::SelectPage(sheet, kFirstPortPage);
    HWND page = ui::ActivePage(sheet);
    ui::Snapshot(sheet, "corvelqx-port1");
    boxes = ui::HasControl(page, IDC_COM_SERVER2_CHECK);
    for (int id : {IDC_COM_SERVER1_ADDR, IDC_COM_SERVER2_ADDR, IDC_COM_SERVER6_ADDR, IDC_COM_SERVER2_PORT, IDC_COM_SERVER6_PORT})
      clientEnabled.push_back(ui::IsEnabled(ui::Control(page, id)));
    ui::SelectComboIndex(ui::Control(page, IDC_COM_WORK_MODE), 1);
    for (int id : {IDC_COM_SERVER1_ADDR, IDC_COM_SERVER2_ADDR, IDC_COM_SERVER6_PORT})
      serverEnabled.push_back(ui::IsEnabled(ui::Control(page, id)));
    localInServer = ui::IsEnabled(ui::Control(page, IDC_COM_LOCAL_IP));
    // Back to client mode before OK, so the save happens in the mode the page opened with.
    ui::SelectComboIndex(ui::Control(page, IDC_COM_WORK_MODE), 0);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(pages, 4u);  // information, network, two ports
  EXPECT_FALSE(boxes);
  EXPECT_EQ(clientEnabled, std::vector<bool>(5, true));
  EXPECT_EQ(serverEnabled, std::vector<bool>(3, false));
  EXPECT_FALSE(localInServer);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), 12u);
  for (size_t k = 0; k < 6; ++k) EXPECT_STREQ(sent.sockets[k].PeerAddr, r.sockets[k].PeerAddr) << k;
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].SocketCount, 12);
  EXPECT_EQ(sets[0].PortCount, 2);
  // This model has shorter time-outs: 1000 ms to write and 500 to read, against 3000 and 2500 in
  // the first test.
  EXPECT_EQ(sets[0].TimeoutMs, 1000);
  EXPECT_EQ(LogOf(SettingSimCall_GetZentaSetting).at(0).TimeoutMs, 500);
}
