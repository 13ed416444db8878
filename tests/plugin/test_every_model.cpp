// Every export of every plug-in model sends its model's record counts with its model's time-outs.
// The expected values (ModelCases.h) are written out independent of the plug-ins' table. The
// scenarios at the end run over the rows of the profile table itself and expect what each
// lineage does, so a row that says otherwise fails them.
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BatchNetDriver.h"
#include "ModelCases.h"
#include "SheetFixture.h"
#include "profile/ModelTable.h"
#include "testhost/device_model.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// Reports a wrong page count by throwing, since gtest's ASSERT macros can't be used in a function
// that returns a value.
HWND WaitForSheetWithPages(int pages) {
  HWND sheet = WaitForDialogOver(nullptr);
  if (ui::PageCount(sheet) != pages) throw ui::Failure("the sheet has " + std::to_string(ui::PageCount(sheet)) + " pages");
  return sheet;
}

class EveryModelExport : public SheetTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    // The model's file name is put in dll before the base set-up runs, the same order
    // FirstGeneration::Use keeps.
    dll = GetParam().dll;
    SheetTest::SetUp();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    // The device is given the model's own counts, so ExpectCounts can compare what the plug-in
    // passes with what the device holds.
    dev.SocketCount = GetParam().Sockets();
    dev.PortCount = GetParam().PortRecords();
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }
  int Sockets() const { return GetParam().Sockets(); }

  // On BatchSetting2's sheet (every port shown): a static network, port p's device port
  // `devicePort(p)`, then OK.
  void ConfirmSecondBatchSheet(const std::function<std::string(int port)>& devicePort) {
    HWND sheet = WaitForSheetWithPages(1 + GetParam().ports);
    TypeStaticBatchNetwork(sheet, GetParam().batchStartAddress, GetParam().BatchMask());
    for (int p = 0; p < GetParam().ports; ++p) {
      ui::SelectPage(sheet, 1 + p);
      ui::SetText(ui::Control(ui::ActivePage(sheet), GetParam().batchDevicePort), devicePort(p));
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  }

  void ExpectCounts(const SettingSimLogEntry& e) {
    EXPECT_EQ(e.NetCount, 1) << SettingSim_CallName(e.Call);
    EXPECT_EQ(e.SocketCount, Sockets()) << SettingSim_CallName(e.Call);
    EXPECT_EQ(e.PortCount, GetParam().PortRecords()) << SettingSim_CallName(e.Call);
  }
  // Expects exactly one call of each kind since the log was last cleared, so a test that runs a
  // second export must call SettingSim_ClearLog first. The size assertions come before the
  // indexing because [0] on an empty vector is undefined. A failed ASSERT leaves only this helper;
  // the calling test carries on.
  void ExpectSettingCalls(const Times& t) {
    auto get = LogOf(SettingSimCall_GetZentaSetting);
    auto info = LogOf(SettingSimCall_GetDeviceInfo);
    auto name = LogOf(SettingSimCall_SetZentaName);
    auto set = LogOf(SettingSimCall_SetZentaSetting);
    auto apply = LogOf(SettingSimCall_ApplySetting);
    ASSERT_EQ(get.size(), 1u);
    ASSERT_EQ(info.size(), 1u);
    ASSERT_EQ(name.size(), 1u);
    ASSERT_EQ(set.size(), 1u);
    ASSERT_EQ(apply.size(), 1u);
    ExpectCounts(get[0]);
    ExpectCounts(set[0]);
    EXPECT_EQ(get[0].TimeoutMs, t.get);
    EXPECT_EQ(info[0].TimeoutMs, t.info);
    EXPECT_EQ(name[0].TimeoutMs, t.name);
    EXPECT_EQ(set[0].TimeoutMs, t.set);
    EXPECT_EQ(apply[0].TimeoutMs, t.apply);
  }
};

// Load Default, the quick setting and the batch presets of the second generation number the
// records by their place (connection k of port k / connections); every other lineage leaves the
// index fields as the device sent them, or zero in a batch.
bool NumbersRecordsByPlace(const zenta::ModelProfile& row) { return row.lineage == zenta::Lineage::SecondGeneration; }

// Expects each record's index fields to be its place where the row's lineage numbers the records,
// else `kept` (the device's fields, or the batch's zeros).
void ExpectIndexFields(const zenta::ModelProfile& row, const SentRecords& sent, const SentRecords& kept) {
  const bool byPlace = NumbersRecordsByPlace(row);
  const int connections = row.ConnectionsPerPort;
  ASSERT_EQ(sent.sockets.size(), kept.sockets.size());
  ASSERT_EQ(sent.ports.size(), kept.ports.size());
  for (size_t k = 0; k < sent.sockets.size(); ++k) {
    const int place = static_cast<int>(k);
    EXPECT_EQ(sent.sockets[k].PortIndex, byPlace ? place / connections : kept.sockets[k].PortIndex) << "socket " << k;
    EXPECT_EQ(sent.sockets[k].ConnectionIndex, byPlace ? place % connections : kept.sockets[k].ConnectionIndex)
        << "socket " << k;
  }
  // Port records past the device's ports (ElvrenQw's records 1 to 3) are never numbered.
  for (size_t p = 0; p < sent.ports.size(); ++p) {
    const bool numbered = byPlace && static_cast<int>(p) < row.PortCount;
    EXPECT_EQ(sent.ports[p].PortIndex, numbered ? static_cast<int>(p) : kept.ports[p].PortIndex) << "port " << p;
  }
}

}  // namespace

TEST_P(EveryModelExport, Setting1AndSetting2) {
  // Two pages, information and network, stand before the port pages. Setting1 may leave ports out,
  // hence ShownPorts(true); Setting2 below shows them all. The GPRS model with four ports has 5
  // pages here and 6 there.
  RunSetting1([&] { ui::PressSheetButton(WaitForSheetWithPages(2 + GetParam().ShownPorts(true)), PSBTN_OK); });
  EXPECT_EQ(entry.Result, 1);
  ExpectSettingCalls(GetParam().setting1);
  SettingSim_ClearLog();
  // A fresh entry drops the 1 that Setting1 left in Result, so the next check can pass only if
  // Setting2 sets it.
  entry = MakeEntry("DEV-1");
  RunSetting2([&] { ui::PressSheetButton(WaitForSheetWithPages(2 + GetParam().ports), PSBTN_OK); });
  EXPECT_EQ(entry.Result, 1);
  ExpectSettingCalls(GetParam().setting2);
}

TEST_P(EveryModelExport, LoadAndSaveDefaultCoverEveryPortAndConnection) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  const int last = Sockets() - 1;
  DWORD savedMs = 0;
  RunSetting1([&] {
    HWND sheet = WaitForSheetWithPages(2 + GetParam().ShownPorts(true));
    ui::ClickId(sheet, 100);  // Load Default: no file, the built-in values
    ui::ClickId(sheet, 101);  // Save Default
    ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
    // The rest of the file is written after the message; with 96 connections that takes a while
    // under Wine, whose profile calls rewrite the file each time.
    const std::string file = HostDirectory() + "Default\\001A.ini";
    const std::string key = "Socket" + std::to_string(last);
    const DWORD start = GetTickCount();
    // The default of -1 means the last connection's key is not in the file yet. The unsigned tick
    // difference stays right when GetTickCount wraps. After two minutes the wait gives up without
    // an error, and the file checks below report what is absent.
    while (GetPrivateProfileIntA(key.c_str(), "UseSocket", -1, file.c_str()) == -1 && GetTickCount() - start < 120000)
      Sleep(100);
    savedMs = GetTickCount() - start;
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  printf("Save Default of %d connections took about %lu ms\n", Sockets(), savedMs);
  const std::string ini = HostDirectory() + "Default\\001A.ini";
  const std::string lastSocket = "Socket" + std::to_string(last);
  const std::string lastCom = "COM" + std::to_string(GetParam().ports - 1);
  // Connection k has device port 8000 + k. With 96 connections last is 95, so Socket95 holds 8095
  // and Socket96 must not exist.
  EXPECT_EQ(GetPrivateProfileIntA(lastSocket.c_str(), "LocalPort", -1, ini.c_str()), 8000 + last);
  EXPECT_EQ(GetPrivateProfileIntA(lastCom.c_str(), "Baudrate", -1, ini.c_str()), 9600);
  std::string past = "Socket" + std::to_string(last + 1);
  EXPECT_EQ(GetPrivateProfileIntA(past.c_str(), "LocalPort", -1, ini.c_str()), -1);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), static_cast<size_t>(Sockets()));
  // OK is pressed in the same sheet after Load Default, so the built-in values must reach the
  // device as well as the file.
  EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].LocalPort, 8000 + last);
}

TEST_P(EveryModelExport, QueryStatusPollsWithTheModelsTimeOut) {
  Run([&] {
        HWND sheet = WaitForSheetWithPages(2 + GetParam().StatusPages());
        // Keeps the sheet open until a second status call is logged, for at least 6 seconds (400
        // waits of 15 ms) before giving up. The first call uses statusGet and the repeat
        // statusPoll, so closing earlier would leave the poll untested.
        for (int i = 0; i < 400 && SettingSim_UseCount(SettingSimCall_GetZentaStatus) < 2; ++i) Sleep(15);
        ui::PressSheetButton(sheet, PSBTN_OK);
      },
      [&] { plugin->QueryStatus(&entry); });
  auto status = LogOf(SettingSimCall_GetZentaStatus);
  // At least two, not exactly two: further polls may be logged before the sheet closes.
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status[0].TimeoutMs, GetParam().statusGet);
  EXPECT_EQ(status[1].TimeoutMs, GetParam().statusPoll);
  ExpectCounts(status[0]);
  ExpectCounts(status[1]);
  EXPECT_STREQ(status[1].Identifier, "DEV-1");
  EXPECT_EQ(LogOf(SettingSimCall_GetDeviceInfo).at(0).TimeoutMs, GetParam().statusInfo);
}

TEST_P(EveryModelExport, QuicklySettingAndSetWebPwd) {
  Run([&] { ui::PressOk(WaitForDialogOver(nullptr)); }, [&] { plugin->QuicklySetting(&entry); });
  EXPECT_EQ(entry.Result, 1);
  auto get = LogOf(SettingSimCall_GetZentaSetting);
  auto set = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(get.size(), 1u);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(get[0].TimeoutMs, GetParam().quick.first);
  EXPECT_EQ(set[0].TimeoutMs, GetParam().quick.set);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).at(0).TimeoutMs, GetParam().quick.apply);
  ExpectCounts(set[0]);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), static_cast<size_t>(Sockets()));
  // A default device doesn't start at these ports: StatusPageShowsTheConnectionState reads 4002
  // for its second port. The 8000 + k values therefore come from the plug-in, not from the
  // settings it read.
  for (int k = 0; k < Sockets(); ++k) EXPECT_EQ(sent.sockets[static_cast<size_t>(k)].LocalPort, 8000 + k) << k;

  SettingSim_ClearLog();
  Run([&] { ui::PressOk(WaitForDialogOver(nullptr)); }, [&] { plugin->SetWebPwd(&entry); });
  auto pwd = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(pwd.size(), 1u);
  // The password time-out is the same for every model, so it is a literal and not a ModelCase
  // field.
  EXPECT_EQ(pwd[0].TimeoutMs, 500);
}

// Each port page gets its own device port where the page lets the user edit it (the GPRS model's
// first batch sheet does not: its presets number the ports); the model's duplicate rule decides
// whether equal ports stop the batch (ElvrenQx has one port and no check).
TEST_P(EveryModelExport, BatchSettingsWriteEveryDevice) {
  SettingSimDevice second;
  SettingSim_DefaultDevice(&second, "DEV-2");
  second.SocketCount = Sockets();
  second.PortCount = GetParam().PortRecords();
  ASSERT_EQ(SettingSim_AddDevice(&second), 1);
  zenta::DeviceEntry entries[2] = {MakeEntry("DEV-1"), MakeEntry("DEV-2")};
  auto script = [&](bool firstSheet) {
    const int ports = GetParam().ShownPorts(firstSheet);
    HWND sheet = WaitForSheetWithPages(1 + ports);
    TypeStaticBatchNetwork(sheet, GetParam().batchStartAddress, GetParam().BatchMask());
    for (int p = 0; p < ports; ++p) {
      ui::SelectPage(sheet, 1 + p);
      HWND devicePort = ui::Control(ui::ActivePage(sheet), GetParam().batchDevicePort);
      if (ui::IsEnabled(devicePort)) ui::SetText(devicePort, std::to_string(9000 + p));
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  };
  Run([&] { script(true); }, [&] { plugin->BatchSetting1(entries, 2); });
  EXPECT_EQ(entries[0].Result, 1);
  EXPECT_EQ(entries[1].Result, 1);
  auto set = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(set.size(), 2u);
  ExpectCounts(set[0]);
  EXPECT_EQ(set[0].TimeoutMs, GetParam().batch1Set);
  // The presets' index fields (the devices share them): numbered by place, or the zero fill.
  SentRecords zeros;
  zeros.sockets.resize(static_cast<size_t>(Sockets()));
  zeros.ports.resize(static_cast<size_t>(GetParam().PortRecords()));
  ExpectIndexFields(*testhost::ProfileOfPlugin(GetParam().dll), LastSent(), zeros);
  auto applies = LogOf(SettingSimCall_ApplySetting);
  if (GetParam().entry0AppliedAgain) {
    ASSERT_EQ(applies.size(), 4u);  // each device, then entry 0 again
    EXPECT_STREQ(applies[1].Identifier, "DEV-1");
    EXPECT_STREQ(applies[3].Identifier, "DEV-1");
  } else {
    ASSERT_EQ(applies.size(), 2u);  // each device once
    EXPECT_STREQ(applies[1].Identifier, "DEV-2");
  }
  EXPECT_EQ(applies[0].TimeoutMs, GetParam().batch1Apply);

  SettingSim_ClearLog();
  entries[0] = MakeEntry("DEV-1");
  entries[1] = MakeEntry("DEV-2");
  Run([&] { script(false); }, [&] { plugin->BatchSetting2(entries, 2); });
  EXPECT_EQ(entries[1].Result, 1);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).size(), 2u);
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).at(0).TimeoutMs, GetParam().batch2Set);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).at(0).TimeoutMs, GetParam().batch2Apply);

  // Two ports on one device port: refused where the model checks, written where it does not.
  SettingSim_ClearLog();
  entries[0] = MakeEntry("DEV-1");
  entries[1] = MakeEntry("DEV-2");
  Run([&] {
        ConfirmSecondBatchSheet([](int) { return std::string("9000"); });
        if (GetParam().ports > 1) ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
      },
      [&] { plugin->BatchSetting2(entries, 2); });
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).empty(), GetParam().ports > 1 && GetParam().duplicateCheck);
}

// A device that stored a batch can be confirmed in Setting2: the batch's connection records do
// not hold the device ports that Setting2's duplicate check compares across the ports, even where
// the user numbers the ports 8000, 8001, ... as the other connection records are numbered.
TEST_P(EveryModelExport, Setting2ConfirmsADeviceThatStoredABatch) {
  zenta::DeviceEntry entries[1] = {MakeEntry("DEV-1")};
  Run([&] { ConfirmSecondBatchSheet([](int p) { return std::to_string(8000 + p); }); },
      [&] { plugin->BatchSetting2(entries, 1); });
  ASSERT_EQ(entries[0].Result, 1);

  SettingSim_ClearLog();
  entry = MakeEntry("DEV-1");
  bool refused = false;
  std::atomic<bool> returned{false};
  Run([&] {
        ui::PressSheetButton(WaitForSheetWithPages(2 + GetParam().ports), PSBTN_OK);
        ui::MessageBoxInfo box;
        while (!returned && !ui::MessageBoxOpen(&box)) Sleep(20);
        if (returned) return;
        refused = true;
        ui::AnswerMessageBox(box, IDOK);
      },
      [&] {
        plugin->Setting2(&entry);
        returned = true;
      });
  EXPECT_FALSE(refused) << "Setting2 refused the batch's device ports as duplicates";
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
}

// A row added to kAllModels gets all of these tests, with ModelName supplying the suffix of each
// test's name.
INSTANTIATE_TEST_SUITE_P(AllModels, EveryModelExport, ::testing::ValuesIn(kAllModels), ModelName);

// ---- what each row of the profile table does ---------------------------------------------------

namespace {

std::vector<const zenta::ModelProfile*> RowsWhere(bool (*keep)(const zenta::ModelProfile&)) {
  std::vector<const zenta::ModelProfile*> rows;
  for (const zenta::ModelProfile& row : zenta::profile_table::kProfiles)
    if (keep(row)) rows.push_back(&row);
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<const zenta::ModelProfile*>& info) {
  std::string name = info.param->Name;
  for (char& c : name)
    if (c == '_') c = 'x';  // test names take letters and digits only
  return name;
}

// The plug-in of a profile row against a simulated device of that row's model.
class ProfileRow : public SheetTest, public ::testing::WithParamInterface<const zenta::ModelProfile*> {
 protected:
  void SetUp() override {
    m_dll = std::string(Row().Name) + ".dll";
    dll = m_dll.c_str();
    SheetTest::SetUp();
    SettingSimDevice dev;
    ASSERT_TRUE(testhost::SimulatedDevice(Row(), "DEV-1", &dev));
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);  // takes the place of the fixture's device
  }
  const zenta::ModelProfile& Row() const { return *GetParam(); }
  std::string DefaultsFile() const {
    char name[16];
    snprintf(name, sizeof(name), "%04X.ini", Row().device.modelCode);
    return HostDirectory() + "Default\\" + name;
  }

 private:
  std::string m_dll;
};

// Index fields that no place gives (port 20 + p; connection k on port 40 + k as number 70 + k).
SentRecords NumberedApartFromTheirPlace(SentRecords r) {
  for (size_t k = 0; k < r.sockets.size(); ++k) {
    r.sockets[k].PortIndex = 40 + static_cast<int>(k);
    r.sockets[k].ConnectionIndex = 70 + static_cast<int>(k);
  }
  for (size_t p = 0; p < r.ports.size(); ++p) r.ports[p].PortIndex = 20 + static_cast<int>(p);
  return r;
}

}  // namespace

// Load Default (no file: the built-in values) and the quick setting, from a device whose index
// fields are not its records' places: the second generation numbers them by place, every other
// lineage sends them back as the device gave them.
TEST_P(ProfileRow, LoadDefaultAndQuickSettingNumberTheRecordsWhereTheLineageDoes) {
  const SentRecords read = NumberedApartFromTheirPlace(DeviceRecords());
  SetDeviceRecords(read);
  RunSetting1([&] {
    HWND sheet = WaitForDialogOver(nullptr);
    ui::ClickId(sheet, 100);  // Load Default
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(entry.Result, 1);
  {
    SCOPED_TRACE("Load Default");
    ExpectIndexFields(Row(), LastSent(), read);
  }

  SetDeviceRecords(read);
  SettingSim_ClearLog();
  entry = MakeEntry("DEV-1");
  Run([&] { ui::PressOk(WaitForDialogOver(nullptr)); }, [&] { plugin->QuicklySetting(&entry); });
  ASSERT_EQ(entry.Result, 1);
  SCOPED_TRACE("quick setting");
  ExpectIndexFields(Row(), LastSent(), read);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ProfileRow, ::testing::ValuesIn(RowsWhere([](const zenta::ModelProfile&) {
                           return true;
                         })),
                         RowName);

// The first generation's Save Default writes each port's "COM%d" section and then its "Socket%d"
// section, port after port; the use flag as the record holds it from Setting1's sheet, 0 from
// Setting2's.
class FirstGenerationRow : public ProfileRow {};

TEST_P(FirstGenerationRow, SaveDefaultWritesThePortsOneAfterAnother) {
  const std::string ini = DefaultsFile();
  std::vector<std::string> expected = {"[Network]"};
  for (int p = 0; p < Row().PortCount; ++p) {
    expected.push_back("[COM" + std::to_string(p) + "]");
    for (int c = 0; c < Row().ConnectionsPerPort; ++c)
      expected.push_back("[Socket" + std::to_string(p * Row().ConnectionsPerPort + c) + "]");
  }
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "Setting2" : "Setting1");
    RemoveHostFiles();
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    SentRecords r = DeviceRecords();
    for (zenta::SocketSetting& s : r.sockets) s.UseSocket = 1;
    SetDeviceRecords(r);
    auto script = [&] {
      HWND sheet = WaitForDialogOver(nullptr);
      ui::ClickId(sheet, 101);  // Save Default
      ui::AnswerMessageBox(ui::WaitForMessageBox(), IDOK);
      ui::Sync(sheet);  // the sections follow the message
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    };
    if (second) RunSetting2(script);
    else RunSetting1(script);
    std::vector<std::string> sections;
    for (const std::string& line : IniLayout(ini))
      if (line[0] == '[') sections.push_back(line);
    EXPECT_EQ(sections, expected);
    for (size_t k = 0; k < r.sockets.size(); ++k) {
      const std::string socket = "Socket" + std::to_string(k);
      EXPECT_EQ(GetPrivateProfileIntA(socket.c_str(), "UseSocket", -1, ini.c_str()), second ? 0 : 1) << socket;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FirstGeneration, FirstGenerationRow,
                         ::testing::ValuesIn(RowsWhere([](const zenta::ModelProfile& row) {
                           return row.lineage == zenta::Lineage::FirstGeneration;
                         })),
                         RowName);
