// The batch write loop and the name store against the simulated device library, and what
// Setting1 and Setting2 commit once the user confirmed the sheet (AmbrelQx through its exports).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PluginFixture.h"
#include "SheetFixture.h"
#include "app/PluginApp.h"
#include "device/BatchRecords.h"
#include "device/CommitSettings.h"
#include "resource.h"

using namespace plugintest;
using zenta::DeviceEntry;
namespace ui = uidriver;

namespace {

// Drives the record presets, the batch loop, device naming and the retried settings write against
// a simulated library that fails chosen calls and logs them all. A test adds its devices, scripts
// the failures, runs the code and then compares the entries with the log. The simulator and the
// host's files outlive a single test, so the fixture clears both in SetUp. An entry result of 77
// means that the code never set one.
const zenta::ModelProfile& Ambrel() { return *zenta::FindProfile("AmbrelQx"); }

void AddDevices(std::initializer_list<const char*> ids) {
  // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on
  // with the devices added so far.
  for (const char* id : ids) {
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, id);
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveHostFiles();
    SettingSim_Reset();
  }
  void TearDown() override { RemoveHostFiles(); }
  zenta::CPluginApp app;
};

// Setting1 and Setting2 with the name typed on the information page and OK pressed.
class NameAfterOk : public SheetTest {
 protected:
  struct Export {
    const char* name;
    bool second;  // Setting2
    int setTimeoutMs;
  };
  static constexpr Export kExports[] = {{"Setting1", false, 3000}, {"Setting2", true, 2000}};

  // Runs the export for the device `identifier` afresh (no names file, an empty log) and
  // confirms the sheet with `name`. The plug-in's names map lasts as long as the plug-in stays
  // loaded, and a plug-in that showed a sheet stays loaded in this process (its thread-local
  // window maps hold it until the thread ends), so each test names a device of its own.
  void ConfirmWithName(const Export& e, const char* identifier, const char* name) {
    RemoveHostFiles();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, identifier);
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    SettingSim_ClearLog();
    entry = MakeEntry(identifier);
    auto script = [&] {
      HWND sheet = WaitForSettingSheet();
      ui::SetText(ui::Control(sheet, IDC_INFO_NAME), name);
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (e.second) RunSetting2(script);
    else RunSetting1(script);
  }
};

}  // namespace

// The presets; a device-port step numbers the ports' device ports (the first record of port p
// gets 8000 + p x step), and every other connection record k gets 8000 + k.
TEST_F(BatchTest, DefaultsOfABatch) {
  for (int step : {0, 1}) {
    SCOPED_TRACE(step);
    zenta::BatchRecords records(Ambrel(), 3);
    ASSERT_TRUE(records.Valid());
    records.SetBatchDefaults(step);
    for (int k = 0; k < 24; ++k) {
      const zenta::SocketSetting& s = records.Sockets()[k];
      EXPECT_EQ(s.PortIndex, k / 6);
      EXPECT_EQ(s.ConnectionIndex, k % 6);
      EXPECT_EQ(s.LocalPort, k % 6 == 0 ? 8000 + (k / 6) * step : 8000 + k) << k;
      EXPECT_EQ(s.PeerPort, 8000);
      EXPECT_EQ(s.WorkMode, 0);
      EXPECT_EQ(s.UseSocket, 0);
      EXPECT_STREQ(s.PeerAddr, "");
    }
    for (int j = 0; j < 4; ++j) {
      const zenta::PortSetting& p = records.Ports()[j];
      EXPECT_EQ(p.PortIndex, j);
      EXPECT_EQ(p.Baudrate, 0);
      EXPECT_EQ(p.Databit, 0);
      EXPECT_EQ(p.WorkMode, 0);
      EXPECT_EQ(p.Stopbit, 1);
      EXPECT_EQ(p.IntervalTimeout, 20);
      EXPECT_EQ(p.MaxFrameLength, 1000);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records.Net()[i].UseStaticIp, 0);
  }
}

// 14,913,081 network records of 288 bytes are 2^32 + 32 bytes: computed in 32 bits the size
// wraps to 32 bytes, which an allocation would grant.
TEST_F(BatchTest, AllocationOverflowFails) {
  static_assert(sizeof(zenta::NetSetting) * 14913081ULL == (1ULL << 32) + 32, "the count whose size wraps");
  EXPECT_FALSE(zenta::BatchRecords(Ambrel(), 14913081).Valid());
  EXPECT_FALSE(zenta::BatchRecords(Ambrel(), 0x7FFFFFFF).Valid());
  EXPECT_FALSE(zenta::BatchRecords(Ambrel(), -1).Valid());
  EXPECT_TRUE(zenta::BatchRecords(Ambrel(), 1).Valid());
}

// Per-entry results: a failed first write gives the device up, a failed apply is retried.
TEST_F(BatchTest, ResultsPerEntry) {
  struct Case {
    const char* what;
    // Call numbers start at 1 and run on across both devices, so apply 4 may belong to the second
    // one. An entry0Again of zero turns the extra apply off.
    std::vector<int> failSet, failApply;
    int entry0Again;
    std::vector<int> results;
    int applies;
  };
  // In the fourth case device 0 uses up applies 1 to 3 and ends with 0, and apply 4 is device 1's.
  // In the last case apply 1 fails, the retry starts with write 2, which fails too, and device 0
  // is given up with 0; device 1 then makes the second apply.
  const Case cases[] = {
      {"both applied, entry 0 applied again after each", {}, {}, 1000, {1, 1}, 4},
      {"second batch export: no extra apply", {}, {}, 0, {1, 1}, 2},
      {"first write fails: device 0 keeps the host's value", {1}, {}, 1000, {77, 1}, 2},
      {"every apply of device 0 fails", {}, {1, 2, 3}, 0, {0, 1}, 4},
      {"failed apply then failed write", {2}, {1}, 0, {0, 1}, 2},
  };
  for (const Case& c : cases) {
    // Without a reset, failures and call counts from the previous case would shift the numbers
    // scripted for this one.
    SettingSim_Reset();
    AddDevices({"B-0", "B-1"});
    for (int n : c.failSet) SettingSim_FailOn(SettingSimCall_SetZentaSetting, n);
    for (int n : c.failApply) SettingSim_FailOn(SettingSimCall_ApplySetting, n);
    DeviceEntry entries[2] = {MakeEntry("B-0"), MakeEntry("B-1")};
    zenta::BatchRecords records(Ambrel(), 2);
    records.SetBatchDefaults(0);
    for (int i = 0; i < 2; ++i) {
      // This has to follow SetBatchDefaults, which sets the static address flag to 0.
      records.Net()[i].UseStaticIp = 1;
      zenta::SetText(records.Net()[i].Addr, i == 0 ? "10.1.1.254" : "10.1.2.1");
    }
    zenta::WriteBatch(entries, records, {1000, 1000, c.entry0Again}, app);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(entries[i].Result, c.results[static_cast<size_t>(i)]) << c.what << " entry " << i;
    EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).size(), static_cast<size_t>(c.applies)) << c.what;
    if (c.results[1] == 1) EXPECT_STREQ(entries[1].Address, "10.1.2.1") << c.what;
  }
}

TEST_F(BatchTest, ExtraApplyGoesToEntry0AfterTheSecondDevice) {
  AddDevices({"B-0", "B-1"});
  SettingSim_FailOn(SettingSimCall_SetZentaSetting, 1);  // device 0's write fails
  DeviceEntry entries[2] = {MakeEntry("B-0"), MakeEntry("B-1")};
  zenta::BatchRecords records(Ambrel(), 2);
  records.SetBatchDefaults(0);
  zenta::WriteBatch(entries, records, {1000, 1000, 1000}, app);
  // Entry 0 is applied again although its own write failed, and that extra apply leaves its result
  // at 77.
  auto applies = LogOf(SettingSimCall_ApplySetting);
  ASSERT_EQ(applies.size(), 2u);
  EXPECT_STREQ(applies[0].Identifier, "B-1");
  EXPECT_STREQ(applies[1].Identifier, "B-0");
  EXPECT_EQ(entries[0].Result, 77);
  EXPECT_EQ(entries[1].Result, 1);
  EXPECT_STREQ(entries[1].Address, "0.0.0.0");  // zeroed network record: automatic address
}

TEST_F(BatchTest, RenameKeepsOtherDevicesInTheNamesFile) {
  // "name.dat" already holds two devices; this plug-in instance has read nothing yet.
  const unsigned char file[] = {2, 0, 1, 'A', 5, 'A', 'l', 'p', 'h', 'a', 1, 'B', 4, 'B', 'e', 't', 'a'};
  // The size is passed explicitly because the data holds a zero byte, which would end a string
  // built from the pointer alone.
  WriteTextFile(HostDirectory() + "name.dat", std::string(reinterpret_cast<const char*>(file), sizeof(file)));
  AddDevices({"C"});
  DeviceEntry entry = MakeEntry("C");
  char name[20] = "Gamma";
  // The map in app is still empty, so the file must be read before it is saved again; otherwise A
  // and B would be lost.
  zenta::StoreDeviceName(entry, name, 2500, app);
  EXPECT_STREQ(entry.Name, "Gamma");
  zenta::CPluginApp reader;
  ASSERT_TRUE(reader.LoadDeviceNames());
  CString v;
  EXPECT_TRUE(reader.DeviceNameMap.Lookup("A", v) && v == "Alpha");
  EXPECT_TRUE(reader.DeviceNameMap.Lookup("B", v) && v == "Beta");
  EXPECT_TRUE(reader.DeviceNameMap.Lookup("C", v) && v == "Gamma");
  auto names = LogOf(SettingSimCall_SetZentaName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_STREQ(names[0].Text1, "Gamma");
  EXPECT_EQ(names[0].TimeoutMs, 2500);
}

// The device took the name but every write failed: the name is kept in the entry and in
// "name.dat", the result stays as the host set it.
TEST_F(NameAfterOk, NameStaysWhenEveryWriteFails) {
  SettingSim_FailAlways(SettingSimCall_SetZentaSetting, 1);
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    ConfirmWithName(e, "KEPT-NAME", "Renamed");
    EXPECT_STREQ(entry.Name, "Renamed");
    EXPECT_EQ(entry.Result, 77);
    zenta::CPluginApp reader;
    reader.LoadDeviceNames();
    CString v;
    EXPECT_TRUE(reader.DeviceNameMap.Lookup("KEPT-NAME", v) && v == "Renamed");
    auto writes = LogOf(SettingSimCall_SetZentaSetting);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].TimeoutMs, e.setTimeoutMs);
  }
}

// The device refused the name: nothing keeps it, the records are still written and applied.
TEST_F(NameAfterOk, FailedNameChangesNothingButTheWriteGoesOn) {
  SettingSim_FailAlways(SettingSimCall_SetZentaName, 1);
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    ConfirmWithName(e, "REFUSED-NAME", "Renamed");
    ASSERT_EQ(LogOf(SettingSimCall_SetZentaName).size(), 1u);
    EXPECT_EQ(entry.Result, 1);
    EXPECT_STREQ(entry.Name, "");  // the tail's name: the names file does not know the device
    EXPECT_EQ(GetFileAttributesA((HostDirectory() + "name.dat").c_str()), INVALID_FILE_ATTRIBUTES);
  }
}
