// The older lineage's exports that open no window, through the test host and the simulated device
// library: DefaultSetting with the lineage's write pattern (Faltor.dll and Gorvan.dll), and the
// early ends of the others.
#include <cstring>

#include "../PluginFixture.h"
#include "WritePatternCases.h"
#include "testhost/plugin.h"

using namespace plugintest;
using zenta::DeviceEntry;

namespace {

// A plug-in of the older lineage beside the simulated device library with one device "DEV-1".
class LineageExportsFixture {
 protected:
  // A failed ASSERT leaves just this helper, but both SetUp overrides end with the call to it, and
  // GoogleTest skips the test body after a fatal failure in SetUp. The tests can therefore use
  // plugin without a null check.
  void Prepare(const char* dll) {
    RemoveHostFiles();
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    entry = MakeEntry("DEV-1");
    plugin = LoadPlugin(dll);
    ASSERT_NE(plugin, nullptr);
  }

  void WriteDefaults(const std::string& text) {
    // The result is ignored because a directory that already exists is fine here; if it could not
    // be made, the file below would have no place to go.
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    WriteTextFile(HostDirectory() + "Default\\001A.ini", text);
  }

  // Released with the fixture, which is after TearDown, so the host files are removed while the
  // plug-in is still loaded.
  std::unique_ptr<testhost::Plugin> plugin;
  DeviceEntry entry;
};

class FaltorExports : public ::testing::Test, protected LineageExportsFixture {
 protected:
  void SetUp() override { Prepare("Faltor.dll"); }
  void TearDown() override { RemoveHostFiles(); }
};

// What both plug-ins of the lineage share, run over each of them.
class LineageExports : public ::testing::TestWithParam<const char*>, protected LineageExportsFixture {
 protected:
  void SetUp() override { Prepare(GetParam()); }
  void TearDown() override { RemoveHostFiles(); }
};

}  // namespace

// Two writes at most: every failure pattern of the writes and applies, with the counts 1/1/1 and
// the export's time-outs.
TEST_P(LineageExports, DefaultSettingWritePatternTable) {
  for (const faltortest::PatternCase& c : faltortest::WritePatternCases()) {
    // Failures are injected by use number and the log is counted per case, so every case starts
    // from a reset simulator with its device added again.
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    // 77 is no result in the table, so an export that left Result unwritten would fail the check
    // below.
    entry = MakeEntry("DEV-1", 77);
    // Use numbers count calls, not attempts. In "write 1 and its apply" the first write fails and
    // gets no apply; the second write succeeds and its apply is use 1, which fails too: 2 writes,
    // 1 apply, result 0. In "apply 1" the write stands and the apply alone is repeated: 1 write, 2
    // applies, result 1.
    for (int n : c.failedWrites) SettingSim_FailOn(SettingSimCall_SetZentaSetting, n);
    for (int n : c.failedApplies) SettingSim_FailOn(SettingSimCall_ApplySetting, n);
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, c.result) << c.name;
    auto writes = LogOf(SettingSimCall_SetZentaSetting);
    auto applies = LogOf(SettingSimCall_ApplySetting);
    EXPECT_EQ(static_cast<int>(writes.size()), c.writes) << c.name;
    EXPECT_EQ(static_cast<int>(applies.size()), c.applies) << c.name;
    for (const SettingSimLogEntry& w : writes) {
      EXPECT_EQ(w.NetCount, 1) << c.name;
      EXPECT_EQ(w.SocketCount, 1) << c.name;
      EXPECT_EQ(w.PortCount, 1) << c.name;
      EXPECT_EQ(w.TimeoutMs, 1000) << c.name;
    }
    for (const SettingSimLogEntry& a : applies) EXPECT_EQ(a.TimeoutMs, 1000) << c.name;
    auto infos = LogOf(SettingSimCall_GetDeviceInfo);
    // One read per call even when the write is repeated: the retry does not go back to reading the
    // device.
    ASSERT_EQ(infos.size(), 1u) << c.name;
    EXPECT_EQ(infos[0].TimeoutMs, 500) << c.name;
    // The entry takes the address that was sent only on success; otherwise it keeps the one it
    // came with. No defaults file is written here, so the address sent is the built-in 10.1.1.10.
    EXPECT_STREQ(entry.Address, c.result == 1 ? "10.1.1.10" : "host-address") << c.name;
  }
}

// Depends on Prepare removing the host files first, since a defaults file left by another test
// would replace the built-in values.
TEST_F(FaltorExports, DefaultSettingWithoutAFileSendsTheBuiltInSet) {
  plugin->DefaultSetting(&entry);
  ASSERT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  // The three size checks stop the test before the [0] accesses below could read past an empty
  // list.
  ASSERT_EQ(sent.net.size(), 1u);
  ASSERT_EQ(sent.sockets.size(), 1u);
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_EQ(sent.net[0].UseStaticIp, 1);
  EXPECT_STREQ(sent.net[0].Addr, "10.1.1.10");
  EXPECT_STREQ(sent.net[0].NetMask, "255.0.0.0");
  EXPECT_STREQ(sent.net[0].DNS, "0.0.0.0");
  EXPECT_EQ(sent.net[0].Reserved0, 0);
  EXPECT_EQ(sent.ports[0].Baudrate, 9600);
  EXPECT_EQ(sent.ports[0].Databit, 8);
  EXPECT_EQ(sent.ports[0].WorkMode, 1);
  EXPECT_EQ(sent.ports[0].PortIndex, 0);
  EXPECT_EQ(sent.sockets[0].LocalPort, 8000);
  EXPECT_EQ(sent.sockets[0].PeerPort, 8000);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "10.1.1.1");
  EXPECT_EQ(sent.sockets[0].WorkMode, 0);
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
}

// The lineage's sections are the unnumbered "COM" and "Socket"; "COM0" and "Socket0" are not read.
TEST_F(FaltorExports, DefaultSettingReadsComAndSocketNotComZero) {
  // The numbered sections are decoys whose values differ from the real ones: reading "COM0" would
  // give 300 baud and serial mode 3 instead of 57600 and 2, and reading "Socket0" would give
  // wrong.example.
  WriteDefaults(
      "[Network]\r\nAddr=172.16.5.9\r\nDNS=172.16.0.53\r\n"
      "[COM0]\r\nBaudrate=300\r\nWorkMode=3\r\n[COM]\r\nBaudrate=57600\r\nWorkMode=2\r\nParity=3\r\n"
      "[Socket0]\r\nPeerAddr=wrong.example\r\n[Socket]\r\nPeerAddr=peer.example\r\nLocalPort=4001\r\nUseSocket=1\r\n");
  plugin->DefaultSetting(&entry);
  ASSERT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "172.16.5.9");
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_STREQ(sent.net[0].DNS, "172.16.0.53");
  EXPECT_EQ(sent.ports[0].Baudrate, 57600);
  EXPECT_EQ(sent.ports[0].WorkMode, 2);
  EXPECT_EQ(sent.ports[0].Parity, 3);
  EXPECT_STREQ(sent.sockets[0].PeerAddr, "peer.example");
  EXPECT_EQ(sent.sockets[0].LocalPort, 4001);
  EXPECT_EQ(sent.sockets[0].UseSocket, 1);
}

TEST_F(FaltorExports, DefaultSettingEndsWithMinusOneWhenTheDeviceCannotBeRead) {
  // Either read failing alone has to end the export with -1, which stays distinct from the 0 of a
  // failed write or apply.
  for (SettingSimCall failing : {SettingSimCall_GetDeviceInfo, SettingSimCall_GetZentaModelInfo}) {
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    entry = MakeEntry("DEV-1", 77);
    SettingSim_FailAlways(failing, 1);
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, -1) << SettingSim_CallName(failing);
    // Without the device's information no defaults may be sent, not even the built-in ones.
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
  }
}

// Reading the device fails before any window opens.
TEST_F(FaltorExports, ReadFailuresEndWithoutAWindow) {
  // Fails every use, not just the first, because three exports in a row must each meet the
  // failure. No script operates a window in this test, so an export that opened one would have
  // nobody to close it.
  SettingSim_FailAlways(SettingSimCall_GetZentaSetting, 1);
  plugin->Setting1(&entry);
  EXPECT_EQ(entry.Result, -1);
  // Put back before each export, so that the -1 of the previous one cannot pass for this one's
  // result.
  entry.Result = 77;
  plugin->Setting2(&entry);
  EXPECT_EQ(entry.Result, -1);
  entry.Result = 77;
  plugin->QuicklySetting(&entry);
  EXPECT_EQ(entry.Result, -1);
  auto gets = LogOf(SettingSimCall_GetZentaSetting);
  // Three exports and three reads: a failed read is not tried again.
  ASSERT_EQ(gets.size(), 3u);
  for (const SettingSimLogEntry& g : gets) {
    EXPECT_EQ(g.NetCount, 1);
    EXPECT_EQ(g.SocketCount, 1);
    EXPECT_EQ(g.PortCount, 1);
    EXPECT_EQ(g.TimeoutMs, 500);
  }
  // The second argument switches the failure off again, leaving the status read as the one
  // injected failure for QueryStatus.
  SettingSim_FailAlways(SettingSimCall_GetZentaSetting, 0);
  SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 1);
  entry.Result = 77;
  plugin->QueryStatus(&entry);
  EXPECT_EQ(entry.Result, -1);
  auto status = LogOf(SettingSimCall_GetZentaStatus);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].SocketCount, 1);
  EXPECT_EQ(status[0].TimeoutMs, 500);
}

// A batch of no devices ends at once: no window, no call, no result written.
TEST_P(LineageExports, BatchOfNoDevicesEndsAtOnce) {
  DeviceEntry entries[1] = {MakeEntry("DEV-1", 77)};
  // The negative count shows that the early end covers everything below one, not just zero.
  for (int count : {0, -1}) {
    plugin->BatchSetting1(entries, count);
    plugin->BatchSetting2(entries, count);
  }
  EXPECT_EQ(entries[0].Result, 77);
  // Covers the whole test so far, so loading the plug-in must not have made a logged device call
  // either.
  EXPECT_TRUE(Log().empty());
}

INSTANTIATE_TEST_SUITE_P(OlderLineage, LineageExports, ::testing::Values("Faltor.dll", "Gorvan.dll"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so the extension is cut off: "Faltor.dll" becomes
                           // "Faltor".
                           const std::string dll = info.param;
                           return dll.substr(0, dll.find('.'));
                         });
