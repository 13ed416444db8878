// DefaultSetting through the built plug-in and the simulated device library, and the
// write-and-apply attempts with the tail that every writing export shares.
#include <cstring>

#include "PluginFixture.h"
#include "testhost/plugin.h"

using namespace plugintest;
using zenta::DeviceEntry;

namespace {

// DefaultSetting shows no sheet, so the tests call it directly with one simulated device, DEV-1.
// They prepare the simulator and the files in the host directory, make the call, and then compare
// the entry the host gets back with the calls in the simulator's log.
class DefaultSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A defaults file or name.dat left in the host directory would change the outcome, so the
    // files are removed before each test as well as after it.
    RemoveHostFiles();
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    // The entry starts with Result 77, Address "host-address" and Name "host-name", so that the
    // tests can tell an untouched field from a written one.
    entry = MakeEntry("DEV-1");
  }
  void TearDown() override { RemoveHostFiles(); }

  void WriteDefaults(const char* fileName, const std::string& text) {
    // The result is ignored because the directory may already exist.
    CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
    WriteTextFile(HostDirectory() + "Default\\" + fileName, text);
  }
  // Reads the device first to get its model id and text, so that only the code changes. A failed
  // ASSERT here leaves this helper, not the calling test.
  void SetModelCode(uint32_t code) {
    SettingSimDevice dev;
    ASSERT_EQ(SettingSim_GetDevice("DEV-1", &dev), 1);
    ASSERT_EQ(SettingSim_SetModel(dev.ModelId, code, dev.ModelText), 1);
  }

  // Loaded when the fixture object is built, so before SetUp, and released after TearDown.
  // GoogleTest builds a new fixture for each test, so no test inherits this object from another.
  std::unique_ptr<testhost::Plugin> plugin = LoadPlugin("AmbrelQx.dll");
  DeviceEntry entry;
};

TEST_F(DefaultSettingTest, WithoutAFileSendsTheBuiltInSet) {
  plugin->DefaultSetting(&entry);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "10.1.1.10");
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  ASSERT_EQ(sent.net.size(), 1u);
  ASSERT_EQ(sent.sockets.size(), 24u);
  ASSERT_EQ(sent.ports.size(), 4u);
  const zenta::NetSetting& net = sent.net[0];
  EXPECT_EQ(net.UseStaticIp, 1);
  EXPECT_STREQ(net.Addr, "10.1.1.10");
  EXPECT_STREQ(net.NetMask, "255.0.0.0");
  EXPECT_STREQ(net.Gateway, "0.0.0.0");
  EXPECT_STREQ(net.DNS, "0.0.0.0");
  for (int p = 0; p < 4; ++p) {
    const zenta::PortSetting& port = sent.ports[static_cast<size_t>(p)];
    EXPECT_EQ(port.PortIndex, p);
    EXPECT_EQ(port.Baudrate, 9600);
    EXPECT_EQ(port.Databit, 8);
    EXPECT_EQ(port.Parity, 0);
    EXPECT_EQ(port.Stopbit, 1);
    EXPECT_EQ(port.FlowCtrl, 0);
    EXPECT_EQ(port.IntervalTimeout, 20);
    EXPECT_EQ(port.MaxFrameLength, 1000);
    EXPECT_EQ(port.WorkMode, 1);
  }
  for (int k = 0; k < 24; ++k) {
    const zenta::SocketSetting& s = sent.sockets[static_cast<size_t>(k)];
    EXPECT_EQ(s.PortIndex, k / 6);
    EXPECT_EQ(s.ConnectionIndex, k % 6);
    EXPECT_EQ(s.LocalPort, 8000 + k);
    EXPECT_STREQ(s.PeerAddr, k % 6 == 0 ? "10.1.1.1" : "0.0.0.0");
    EXPECT_EQ(s.PeerPort, 8000);
    EXPECT_EQ(s.WorkMode, 0);
    EXPECT_EQ(s.UseSocket, 0);
  }
}

// Bytes that belong to no listed field must go out as zero rather than as whatever the memory
// held.
TEST_F(DefaultSettingTest, SendsZeroWhereNoFieldIsListed) {
  plugin->DefaultSetting(&entry);
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  ASSERT_EQ(sent.net.size(), 1u);
  const zenta::NetSetting& net = sent.net[0];
  EXPECT_EQ(net.Reserved0, 0);
  for (unsigned char b : net.Untouched) ASSERT_EQ(b, 0);
  // Text fields are terminated and zero after their text.
  EXPECT_EQ(net.Addr[strlen(net.Addr) + 1], 0);
  for (const zenta::SocketSetting& s : sent.sockets)
    for (unsigned char b : s.Untouched) ASSERT_EQ(b, 0);
  for (const zenta::PortSetting& p : sent.ports) {
    EXPECT_EQ(p.Reserved32, 0);
    for (unsigned char b : p.Untouched36) ASSERT_EQ(b, 0);
    for (unsigned char b : p.Untouched52) ASSERT_EQ(b, 0);
  }
}

TEST_F(DefaultSettingTest, TheFileIsNamedByTheModelCode) {
  struct Case { uint32_t code; const char* file; };
  // The code is written in hex with at least four digits: 0x1A is padded to 001A, and 0x12345
  // keeps all five. Tests that write 001A.ini without setting a code rely on 0x1A being the
  // simulated device's own.
  const Case cases[] = {{0x1A, "001A.ini"}, {0x12345, "12345.ini"}};
  for (const Case& c : cases) {
    // Removes the file of the round before, so that only the name under test can supply the
    // values.
    RemoveHostFiles();
    SetModelCode(c.code);
    // The section numbers count from 0 over the whole device: COM2 is ports[2], and Socket7 is
    // sockets[7], the second connection of ports[1]. Keys that are not in the file keep their
    // built-in values, as the 9600 of ports[1] shows.
    WriteDefaults(c.file, "[Network]\r\nAddr=172.16.5.9\r\n[COM2]\r\nBaudrate=57600\r\n[Socket7]\r\nPeerAddr=peer.example\r\n");
    SettingSim_ClearLog();
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, 1) << c.file;
    EXPECT_STREQ(entry.Address, "172.16.5.9") << c.file;
    SentRecords sent = LastSent();
    ASSERT_FALSE(sent.ports.empty());
    ASSERT_EQ(sent.ports.size(), 4u);
    EXPECT_EQ(sent.ports[2].Baudrate, 57600) << c.file;
    EXPECT_EQ(sent.ports[1].Baudrate, 9600) << c.file;
    EXPECT_STREQ(sent.sockets[7].PeerAddr, "peer.example") << c.file;
  }
}

TEST_F(DefaultSettingTest, AutomaticAddressReportsZeroAddress) {
  WriteDefaults("001A.ini", "[Network]\r\nUseStaticIp=0\r\nAddr=10.9.9.9\r\n");
  plugin->DefaultSetting(&entry);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "0.0.0.0");
  EXPECT_EQ(LastSent().net[0].UseStaticIp, 0);
}

TEST_F(DefaultSettingTest, LongTextsAreCutToTheirFields) {
  // The address field holds 19 characters and the peer field 63, each plus a terminator. The 25
  // and 70 characters are cut to that, and the peer of exactly 63 must arrive whole.
  const std::string addr25(25, '7');
  const std::string peer70(70, 'p');
  WriteDefaults("001A.ini", "[Network]\r\nAddr=" + addr25 + "\r\n[Socket0]\r\nPeerAddr=" + peer70 +
                                "\r\n[Socket1]\r\nPeerAddr=" + std::string(63, 'q') + "\r\n");
  plugin->DefaultSetting(&entry);
  SentRecords sent = LastSent();
  ASSERT_FALSE(sent.ports.empty());
  EXPECT_EQ(std::string(sent.net[0].Addr), std::string(19, '7'));
  EXPECT_EQ(std::string(sent.sockets[0].PeerAddr), std::string(63, 'p'));
  EXPECT_EQ(std::string(sent.sockets[1].PeerAddr), std::string(63, 'q'));
  // The entry gets the address as it was cut for the device, not as the file has it.
  EXPECT_EQ(std::string(entry.Address), std::string(19, '7'));
}

TEST_F(DefaultSettingTest, UsesTheModelsTimeOutsAndCounts) {
  plugin->DefaultSetting(&entry);
  std::vector<SettingSimLogEntry> log = Log();
  // Exactly four calls: the device and its model are looked up, then the setting is written and
  // applied. The current setting is not read first.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].Call, SettingSimCall_GetDeviceInfo);
  EXPECT_EQ(log[0].TimeoutMs, 500);
  EXPECT_STREQ(log[0].Identifier, "DEV-1");
  EXPECT_EQ(log[1].Call, SettingSimCall_GetZentaModelInfo);
  EXPECT_EQ(log[2].Call, SettingSimCall_SetZentaSetting);
  EXPECT_EQ(log[2].TimeoutMs, 1000);
  EXPECT_EQ(log[2].NetCount, 1);
  EXPECT_EQ(log[2].SocketCount, 24);
  EXPECT_EQ(log[2].PortCount, 4);
  EXPECT_EQ(log[3].Call, SettingSimCall_ApplySetting);
  EXPECT_EQ(log[3].TimeoutMs, 1000);
}

TEST_F(DefaultSettingTest, ReadFailuresGiveMinusOneAndSendNothing) {
  for (SettingSimCall call : {SettingSimCall_GetDeviceInfo, SettingSimCall_GetZentaModelInfo}) {
    // Each round starts from a reset simulator, so DEV-1 has to be added again before the failure
    // is set.
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    SettingSim_AddDevice(&dev);
    SettingSim_FailAlways(call, 1);
    entry = MakeEntry("DEV-1");
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, -1) << SettingSim_CallName(call);
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    EXPECT_STREQ(entry.Address, "host-address");
    EXPECT_STREQ(entry.Name, "host-name");
  }
  // An identifier without a device ends with the same -1 as a failed read.
  entry = MakeEntry("NO-SUCH-DEVICE");
  SettingSim_Reset();
  plugin->DefaultSetting(&entry);
  EXPECT_EQ(entry.Result, -1);
}

// The attempt sequences: which write and apply uses fail, and what the host then sees.
TEST_F(DefaultSettingTest, WriteAndApplyAttempts) {
  // failSet and failApply hold the numbers of the uses that fail, counted from 1 for each call
  // separately. applied tells whether the host should see the new address and name.
  struct Case {
    const char* what;
    std::vector<int> failSet, failApply;
    int result;
    int sets, applies;
    bool applied;
  };
  // There are up to three attempts, each a write and, if that succeeds, an apply. In the last case
  // write 1 fails, write 2 succeeds but apply 1 fails, then write 3 and apply 2 succeed: three
  // writes, two applies, result 1. Without success the result is 0 once an apply was reached, and
  // the host's 77 stays if no write got through.
  const Case cases[] = {
      {"first try", {}, {}, 1, 1, 1, true},
      {"three failed writes keep the host's value", {1, 2, 3}, {}, 77, 3, 0, false},
      {"failed apply then two failed writes", {2, 3}, {1}, 0, 3, 1, false},
      {"failed apply then success", {}, {1}, 1, 2, 2, true},
      {"three failed applies", {}, {1, 2, 3}, 0, 3, 3, false},
      {"failed write, failed apply, success", {1}, {1}, 1, 3, 2, true},
  };
  for (const Case& c : cases) {
    // The reset also starts the use numbers again at 1, which the lists in the table depend on.
    SettingSim_Reset();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    SettingSim_AddDevice(&dev);
    for (int n : c.failSet) SettingSim_FailOn(SettingSimCall_SetZentaSetting, n);
    for (int n : c.failApply) SettingSim_FailOn(SettingSimCall_ApplySetting, n);
    entry = MakeEntry("DEV-1");
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, c.result) << c.what;
    EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), static_cast<size_t>(c.sets)) << c.what;
    EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).size(), static_cast<size_t>(c.applies)) << c.what;
    // Address and name are filled in only after a successful apply, even where Result is set to 0.
    // The name then becomes empty because there is no names file.
    EXPECT_STREQ(entry.Address, c.applied ? "10.1.1.10" : "host-address") << c.what;
    EXPECT_STREQ(entry.Name, c.applied ? "" : "host-name") << c.what;
  }
}

TEST_F(DefaultSettingTest, TheTailTakesTheNameFromTheNamesFile) {
  // name.dat: DEV-1 -> "Workshop A" (the device itself reports "Zenta").
  const unsigned char file[] = {1, 0, 5, 'D', 'E', 'V', '-', '1', 10, 'W', 'o', 'r', 'k', 's', 'h', 'o', 'p', ' ', 'A'};
  // The length is passed because the data contains a zero byte, at which a string built from the
  // pointer alone would end.
  WriteTextFile(HostDirectory() + "name.dat", std::string(reinterpret_cast<const char*>(file), sizeof(file)));
  plugin->DefaultSetting(&entry);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Name, "Workshop A");

  SettingSimDevice other;
  SettingSim_DefaultDevice(&other, "DEV-2");
  SettingSim_AddDevice(&other);
  DeviceEntry second = MakeEntry("DEV-2");
  plugin->DefaultSetting(&second);
  EXPECT_EQ(second.Result, 1);
  // A device that is not in the names file gets an empty name: neither the host's old text nor the
  // name the device reports.
  EXPECT_STREQ(second.Name, "");
}

// A text of 19 characters and its terminator fill the field completely, so the lookup works only
// if reading stops at the field's end.
TEST_F(DefaultSettingTest, IdentifierFilledToTheFieldEdgeIsReadWithinIt) {
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "ABCDEFGHIJKLMNOPQRS");  // 19 characters, the most a field holds
  SettingSim_AddDevice(&dev);
  DeviceEntry e = MakeEntry("ABCDEFGHIJKLMNOPQRS");
  plugin->DefaultSetting(&e);
  EXPECT_EQ(e.Result, 1);
}

}  // namespace
