// Rules every serial-port page keeps, on both page bases (the shared port page of the second
// generation, the first generation and ElvrenQw, and the older lineage's page of Faltor and
// Gorvan): how an edit that the work mode disabled is checked and stored, and what a list shows
// after Load Default brings a value none of its items shows. Operated by the UI driver through
// Setting1 and Setting2.
#include <cstring>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "older_common_ids.h"  // the ids Faltor and Gorvan share

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kFirstPortPage = 2;  // information, network, the first port
constexpr int kLoadDefaultButton = 100;

// Each case loads its model (UseModel).
class PortPageRules : public SheetTest {
 protected:
  void SetUp() override {}
};

// The first port's first connection on a lineage's settings page.
struct Lineage {
  const char* name;
  const char* dll;
  int ports, connections;
  int workMode, server, serverPort, serialMode;  // controls; serialMode 0: the page has none
  bool addressControl;                           // the server is an IP address control
};
const Lineage kLineages[] = {
    // family A: IDC_COM_WORK_MODE, IDC_COM_SERVER1_ADDR, IDC_COM_SERVER1_PORT, IDC_COM_SERIAL_MODE
    {"second generation (AmbrelQx)", "AmbrelQx.dll", 4, 6, 1026, 18010, 18003, 1005, false},
    // family B: the same names; ElvrenQw's server 1 is IDC_COM4_SERVER1_ADDR and _PORT
    {"first generation (Ambrel)", "Ambrel.dll", 4, 1, 1041, 1074, 1030, 1008, false},
    {"ElvrenQw", "ElvrenQw.dll", 4, 1, 1041, 18009, 18002, 1008, false},
    // families C and D: IDC_COM_SERVER (C) or IDC_COM_SERVER_ADDRESS (D), IDC_COM_SERVER_PORT
    {"Faltor", "Faltor.dll", 1, 1, IDC_COM_WORK_MODE, 1074, 1030, 1008, false},
    {"Gorvan", "Gorvan.dll", 1, 1, IDC_COM_WORK_MODE, 1075, 1030, 0, true},
};
constexpr int kClientMode = 0, kServerMode = 1;  // "Tcp Client", "Tcp Server" on every page

// What the user does on the port page and what the device gets.
struct DisabledEditCase {
  const char* what;
  bool deviceInServerMode;  // else "Tcp Client"
  bool fullPeer;            // the device's peer fills its whole 64-byte field (else "10.0.0.9")
  int devicePeerPort;
  const char* typedPort;    // typed into the server port (nullptr: untouched)
  bool typesServer;         // 10.9.8.7 typed as the server
  bool savesDefaultAndTypesBack;  // then Save Default, and the device's server and port typed again
  bool toServerMode, changesSerialMode, backToClient;
  const char* portShownAtOk;  // nullptr: not looked at
  int sentPeerPort;
  bool sendsTypedServer;  // else the server goes back byte for byte as read
};
const DisabledEditCase kDisabledEditCases[] = {
    {"70000 typed, then a server mode", false, false, 5001, "70000", false, false, true, false, false, "70000", 5001,
     false},
    {"70000 typed, a server mode, the serial mode changed", false, false, 5001, "70000", false, false, true, true,
     false, "70000", 5001, false},
    {"6000 typed, a server mode, the serial mode changed, the client mode again", false, false, 5001, "6000", false,
     false, true, true, true, "6000", 6000, false},
    {"a 64-character peer and port 70000 never touched", true, true, 70000, nullptr, false, false, false, false,
     false, nullptr, 70000, false},
    {"a valid server and port typed, then a server mode", false, false, 5001, "6000", true, false, true, false, false,
     "6000", 6000, true},
    // Save Default stored 6000 and 10.9.8.7 in the records: the page shows the device's values
    // again, and those are sent.
    {"a server and port typed, Save Default, both typed back, then a server mode", false, false, 5001, "6000", true,
     true, true, false, false, "5001", 5001, false},
};
constexpr int kSaveDefaultButton = 101;

void TypeServer(HWND page, const Lineage& l, const char* address, const BYTE (&fields)[4]) {
  if (l.addressControl)
    uidriver::SetIpAddress(uidriver::Control(page, l.server), fields[0], fields[1], fields[2], fields[3]);
  else
    uidriver::SetText(uidriver::Control(page, l.server), address);
}

}  // namespace

// An edit the work mode disabled is never checked: OK closes the sheet without a prompt whatever
// it holds. What it shows is stored when it is a valid value; otherwise, and while untouched, the
// field goes back byte for byte as read. Its text survives the page's own round trips (a serial
// mode change) and mode changes.
TEST_F(PortPageRules, DisabledEditsFollowOneRuleOnEveryLineage) {
  const std::string fullPeer(sizeof(zenta::SocketSetting{}.PeerAddr), 'p');
  for (const Lineage& l : kLineages) {
    for (const DisabledEditCase& c : kDisabledEditCases) {
      if (c.changesSerialMode && !l.serialMode) continue;
      SCOPED_TRACE(std::string(l.name) + ": " + c.what);
      UseModel(l.dll, l.ports, l.connections);
      SentRecords device = DeviceRecords();
      zenta::SocketSetting& s = device.sockets[0];
      s.WorkMode = c.deviceInServerMode ? kServerMode : kClientMode;
      if (c.fullPeer)
        memcpy(s.PeerAddr, fullPeer.data(), sizeof(s.PeerAddr));  // no NUL
      else
        zenta::SetText(s.PeerAddr, "10.0.0.9");
      s.PeerPort = c.devicePeerPort;
      s.LocalPort = 4001;
      device.ports[0].WorkMode = 1;  // RS-232
      SetDeviceRecords(device);
      std::string portShown;
      bool serverPortEnabledAtOk = true, prompt = true;
      RunSetting1([&] {
        HWND sheet = WaitForDialogOver(nullptr);
        ui::SelectPage(sheet, kFirstPortPage);
        HWND page = ui::ActivePage(sheet);
        if (c.typedPort) ui::SetText(ui::Control(page, l.serverPort), c.typedPort);
        if (c.typesServer) TypeServer(page, l, "10.9.8.7", {10, 9, 8, 7});
        if (c.savesDefaultAndTypesBack) {
          ui::ClickId(sheet, kSaveDefaultButton);
          ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
          ui::Sync(sheet);
          ui::SetText(ui::Control(page, l.serverPort), std::to_string(c.devicePeerPort).c_str());
          TypeServer(page, l, "10.0.0.9", {10, 0, 0, 9});
        }
        if (c.toServerMode) ui::SelectComboIndex(ui::Control(page, l.workMode), kServerMode);
        if (c.changesSerialMode) ui::SelectComboIndex(ui::Control(page, l.serialMode), 1);
        if (c.backToClient) ui::SelectComboIndex(ui::Control(page, l.workMode), kClientMode);
        portShown = ui::GetText(ui::Control(page, l.serverPort));
        serverPortEnabledAtOk = ui::IsEnabled(ui::Control(page, l.serverPort));
        ui::PressSheetButton(sheet, PSBTN_OK);
        ui::MessageBoxInfo box;
        prompt = ui::MessageBoxOpen(&box);
        if (!prompt) return;
        ui::AnswerMessageBox(box, IDOK);
        ui::PressSheetButton(sheet, PSBTN_CANCEL);
      });
      if (c.portShownAtOk) EXPECT_EQ(portShown, c.portShownAtOk);
      EXPECT_EQ(serverPortEnabledAtOk, c.backToClient);
      EXPECT_FALSE(prompt);
      EXPECT_EQ(entry.Result, 1);
      if (entry.Result == 1) {
        const SentRecords records = LastSent();
        const zenta::SocketSetting& sent = records.sockets[0];
        EXPECT_EQ(sent.PeerPort, c.sentPeerPort);
        if (c.sendsTypedServer)
          EXPECT_STREQ(sent.PeerAddr, "10.9.8.7");
        else
          EXPECT_EQ(0, memcmp(sent.PeerAddr, s.PeerAddr, sizeof(s.PeerAddr))) << "the server differs from what was read";
        EXPECT_EQ(sent.LocalPort, 4001);
      }
      TearDown();
    }
  }
}

namespace {

// A value of the defaults file that a list of the port page has no item for.
struct UnlistedValue {
  const char* what;
  int list;
  const char* section;
  const char* key;
  int value;
  int (*sent)(const SentRecords&);  // the field it goes to
};
int SentBaud(const SentRecords& r) { return r.ports[0].Baudrate; }
int SentDataBits(const SentRecords& r) { return r.ports[0].Databit; }
int SentStopBits(const SentRecords& r) { return r.ports[0].Stopbit; }
int SentSerialMode(const SentRecords& r) { return r.ports[0].WorkMode; }
int SentWorkMode(const SentRecords& r) { return r.sockets[0].WorkMode; }

struct UnlistedSheet {
  const char* what;
  const char* dll;
  bool second;  // Setting2's reduced page, else Setting1's full one
  std::vector<UnlistedValue> values;
};

}  // namespace

// The lists show the device's values; Load Default then brings values none of their items shows:
// each list is left without a selection (none keeps the device's item), and OK sends the loaded
// value. Faltor's data bits list "6", "7", "8", Gorvan's "8" only; Gorvan has no serial mode.
TEST_F(PortPageRules, LoadDefaultLeavesAListWithoutTheValueUnselected) {
  const UnlistedValue baud = {"baud rate", IDC_COM_BAUD, "COM", "Baudrate", 777, SentBaud};
  const UnlistedValue stopBits = {"stop bits", IDC_COM_STOP_BITS, "COM", "Stopbit", 3, SentStopBits};
  const UnlistedValue serialMode = {"serial mode", 1008, "COM", "WorkMode", 0, SentSerialMode};  // IDC_COM_SERIAL_MODE
  const UnlistedSheet sheets[] = {
      {"Faltor Setting1", "Faltor.dll", false,
       {baud, {"data bits", IDC_COM_DATA_BITS, "COM", "Databit", 5, SentDataBits}, stopBits, serialMode,
        {"work mode", IDC_COM_WORK_MODE, "Socket", "WorkMode", 7, SentWorkMode}}},
      {"Faltor Setting2", "Faltor.dll", true,
       {serialMode, {"work mode", IDC_COM_WORK_MODE, "Socket", "WorkMode", 7, SentWorkMode}}},
      {"Gorvan Setting1", "Gorvan.dll", false,
       {baud, {"data bits", IDC_COM_DATA_BITS, "COM", "Databit", 7, SentDataBits}, stopBits,
        {"work mode", IDC_COM_WORK_MODE, "Socket", "WorkMode", 5, SentWorkMode}}},
      {"Gorvan Setting2", "Gorvan.dll", true, {{"work mode", IDC_COM_WORK_MODE, "Socket", "WorkMode", 5, SentWorkMode}}},
  };
  for (const UnlistedSheet& sheetCase : sheets) {
    SCOPED_TRACE(sheetCase.what);
    UseModel(sheetCase.dll, 1, 1);
    SentRecords device = DeviceRecords();
    device.ports[0].Baudrate = 9600;
    device.ports[0].Databit = 8;
    device.ports[0].Stopbit = 1;
    device.ports[0].WorkMode = 1;
    device.sockets[0].WorkMode = 0;
    SetDeviceRecords(device);
    const std::string ini = HostDirectory() + "Default\\001A.ini";
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    for (const UnlistedValue& v : sheetCase.values)
      WritePrivateProfileStringA(v.section, v.key, std::to_string(v.value).c_str(), ini.c_str());
    std::vector<int> before, after;
    auto script = [&] {
      HWND sheet = WaitForDialogOver(nullptr);
      ui::SelectPage(sheet, kFirstPortPage);
      HWND page = ui::ActivePage(sheet);
      for (const UnlistedValue& v : sheetCase.values) before.push_back(ui::ComboSelection(ui::Control(page, v.list)));
      ui::ClickId(sheet, kLoadDefaultButton);
      for (const UnlistedValue& v : sheetCase.values) after.push_back(ui::ComboSelection(ui::Control(page, v.list)));
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (sheetCase.second)
      RunSetting2(script);
    else
      RunSetting1(script);
    ASSERT_EQ(entry.Result, 1);
    const SentRecords sent = LastSent();
    ASSERT_EQ(after.size(), sheetCase.values.size());
    for (size_t i = 0; i < sheetCase.values.size(); ++i) {
      const UnlistedValue& v = sheetCase.values[i];
      SCOPED_TRACE(v.what);
      EXPECT_NE(before[i], -1);  // the device's value was shown
      EXPECT_EQ(after[i], -1);
      EXPECT_EQ(v.sent(sent), v.value);
    }
    TearDown();
  }
}
