// What the older lineage takes from the shared code and its library on its own: the two-writes
// rule and its variants against the simulated device library, the defaults file's unnumbered
// sections and key subset, the parity table.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../PluginFixture.h"
#include "WritePatternCases.h"
#include "defaults/DefaultsFile.h"
#include "ParityTable.h"
#include "app/PluginApp.h"
#include "device/WriteAndApply.h"

using namespace plugintest;
using zenta::DeviceEntry;

namespace {

void AddDevice(const char* id) {
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, id);
  dev.NetCount = dev.SocketCount = dev.PortCount = 1;
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
}

int Uses(SettingSimCall call) { return static_cast<int>(LogOf(call).size()); }

class OlderLineageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveHostFiles();
    SettingSim_Reset();
    AddDevice("DEV-1");
    entry = MakeEntry("DEV-1", 77);
    zenta::SetText(net.Addr, "10.2.3.4");
    net.UseStaticIp = 1;
  }
  void TearDown() override { RemoveHostFiles(); }

  zenta::DefaultsFile Defaults(zenta::DefaultsKeys keys = {});
  // The three records from the lineage's unnumbered sections, as Load Default reads them.
  void ReadDefaults(zenta::DefaultsKeys keys = {}) {
    const zenta::DefaultsFile file = Defaults(keys);
    file.ReadNetwork(net);
    file.ReadPort(0, port);
    file.ReadSocket(0, socket);
  }

  zenta::WriteRecords Records() { return {&net, &socket, &port}; }

  zenta::CPluginApp app;
  DeviceEntry entry;
  zenta::NetSetting net = {};
  zenta::SocketSetting socket = {};
  zenta::PortSetting port = {};
};

}  // namespace

// At most two writes; the applies after them; 0 when both writes fail.
TEST_F(OlderLineageTest, StandardPatternWithInjectedFailures) {
  for (const faltortest::PatternCase& c : faltortest::WritePatternCases()) {
    SettingSim_Reset();
    AddDevice("DEV-1");
    entry = MakeEntry("DEV-1", 77);
    for (int n : c.failedWrites) SettingSim_FailOn(SettingSimCall_SetZentaSetting, n);
    for (int n : c.failedApplies) SettingSim_FailOn(SettingSimCall_ApplySetting, n);
    const bool ok = zenta::WriteTwice(entry, Records(), {1000, 1000}, zenta::TwoWritesVariant::Standard, app);
    EXPECT_EQ(ok, c.result == 1) << c.name;
    EXPECT_EQ(entry.Result, c.result) << c.name;
    EXPECT_EQ(Uses(SettingSimCall_SetZentaSetting), c.writes) << c.name;
    EXPECT_EQ(Uses(SettingSimCall_ApplySetting), c.applies) << c.name;
    for (const SettingSimLogEntry& e : LogOf(SettingSimCall_SetZentaSetting)) {
      EXPECT_EQ(e.NetCount, 1) << c.name;
      EXPECT_EQ(e.SocketCount, 1) << c.name;
      EXPECT_EQ(e.PortCount, 1) << c.name;
      EXPECT_EQ(e.TimeoutMs, 1000) << c.name;
    }
    // The tail reports the sent address only after a successful apply.
    EXPECT_STREQ(entry.Address, c.result == 1 ? "10.2.3.4" : "host-address") << c.name;
  }
}

// Setting2's single apply: its failure gives 0 and no tail (no name or address written).
TEST_F(OlderLineageTest, SingleApplyVariant) {
  SettingSim_FailOn(SettingSimCall_ApplySetting, 1);
  EXPECT_FALSE(zenta::WriteTwice(entry, Records(), {1000, 1000}, zenta::TwoWritesVariant::SingleApply, app));
  EXPECT_EQ(entry.Result, 0);
  EXPECT_EQ(Uses(SettingSimCall_ApplySetting), 1);
  EXPECT_EQ(Uses(SettingSimCall_SetZentaSetting), 1);
  EXPECT_STREQ(entry.Name, "host-name");
  EXPECT_STREQ(entry.Address, "host-address");

  SettingSim_Reset();
  AddDevice("DEV-1");
  entry = MakeEntry("DEV-1", 77);
  SettingSim_FailOn(SettingSimCall_SetZentaSetting, 1);
  EXPECT_TRUE(zenta::WriteTwice(entry, Records(), {1000, 1000}, zenta::TwoWritesVariant::SingleApply, app));
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(Uses(SettingSimCall_SetZentaSetting), 2);
  EXPECT_EQ(Uses(SettingSimCall_ApplySetting), 1);
}

// The batch variant applies entry 0 once more after an apply that follows a device's first write.
TEST_F(OlderLineageTest, BatchVariantAppliesEntryZeroAgain) {
  AddDevice("DEV-2");
  AddDevice("DEV-3");
  DeviceEntry entries[3] = {MakeEntry("DEV-1"), MakeEntry("DEV-2"), MakeEntry("DEV-3")};
  for (DeviceEntry& e : entries)
    zenta::WriteTwice(e, Records(), {1000, 1000}, zenta::TwoWritesVariant::Batch, app, {&entries[0], 1000});
  int entry0Applies = 0;
  for (const SettingSimLogEntry& e : LogOf(SettingSimCall_ApplySetting))
    if (std::string(e.Identifier) == "DEV-1") ++entry0Applies;
  EXPECT_EQ(entry0Applies, 4);
  for (const DeviceEntry& e : entries) EXPECT_EQ(e.Result, 1);

  // A success after the second write brings no extra apply.
  SettingSim_ClearLog();
  SettingSim_FailOn(SettingSimCall_SetZentaSetting, 4);  // device 2's first write (3 writes so far)
  DeviceEntry second = MakeEntry("DEV-2");
  zenta::WriteTwice(second, Records(), {1000, 1000}, zenta::TwoWritesVariant::Batch, app, {&entries[0], 1000});
  EXPECT_EQ(second.Result, 1);
  ASSERT_EQ(Uses(SettingSimCall_ApplySetting), 1);
  EXPECT_STREQ(LogOf(SettingSimCall_ApplySetting)[0].Identifier, "DEV-2");
}

// ---- defaults file ----

namespace {
std::string DefaultsPath() { return HostDirectory() + "Default\\001A.ini"; }
void WriteDefaults(const std::string& text) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  WriteTextFile(DefaultsPath(), text);
}
std::string DefaultsText() {
  std::ifstream in(DefaultsPath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

zenta::DefaultsFile OlderLineageTest::Defaults(zenta::DefaultsKeys keys) {
  return zenta::DefaultsFile(DefaultsPath().c_str(), zenta::ThisModel(), keys);
}

TEST_F(OlderLineageTest, DefaultsReadUnnumberedSectionsWithBuiltInDefaults) {
  WriteDefaults("[COM0]\r\nBaudrate=57600\r\n[COM]\r\nDatabit=7\r\n[Socket0]\r\nPeerPort=1\r\n[Socket]\r\nPeerAddr=peer.example\r\n");
  port.PortIndex = 5;
  socket.ConnectionIndex = 6;
  ReadDefaults();
  EXPECT_EQ(net.UseStaticIp, 1);
  EXPECT_STREQ(net.Addr, "10.1.1.10");
  EXPECT_STREQ(net.NetMask, "255.0.0.0");
  EXPECT_STREQ(net.DNS, "0.0.0.0");
  EXPECT_EQ(port.Baudrate, 9600);  // [COM0] is not this lineage's section
  EXPECT_EQ(port.Databit, 7);
  EXPECT_EQ(port.WorkMode, 1);
  EXPECT_EQ(port.MaxFrameLength, 1000);
  EXPECT_EQ(port.IntervalTimeout, 20);
  EXPECT_EQ(socket.PeerPort, 8000);
  EXPECT_STREQ(socket.PeerAddr, "peer.example");
  EXPECT_EQ(socket.LocalPort, 8000);
  EXPECT_EQ(port.PortIndex, 5);  // index fields are neither read nor written
  EXPECT_EQ(socket.ConnectionIndex, 6);
}

TEST_F(OlderLineageTest, DefaultsWithoutDnsAndSerialModeLeaveThemAlone) {
  zenta::SetText(net.DNS, "8.8.8.8");
  port.WorkMode = 3;
  ReadDefaults({false, false});
  EXPECT_STREQ(net.DNS, "8.8.8.8");
  EXPECT_EQ(port.WorkMode, 3);
  EXPECT_EQ(port.Baudrate, 9600);
}

TEST_F(OlderLineageTest, DefaultsWriteTheTable) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  const zenta::DefaultsFile file = Defaults();
  socket.UseSocket = 1;
  socket.LocalPort = 4001;
  port.WorkMode = 2;
  zenta::SetText(socket.PeerAddr, "server.example");
  ASSERT_TRUE(file.SaveStaticFlag(net));
  file.SaveRest(&net, &port, &socket, true);
  const std::string text = DefaultsText();
  EXPECT_NE(text.find("[Network]"), std::string::npos);
  EXPECT_NE(text.find("Addr=10.2.3.4"), std::string::npos);
  EXPECT_NE(text.find("[COM]"), std::string::npos);
  EXPECT_NE(text.find("WorkMode=2"), std::string::npos);
  EXPECT_NE(text.find("UseSocket=0"), std::string::npos);  // the reduced sheet's rule
  EXPECT_NE(text.find("PeerAddr=server.example"), std::string::npos);
  EXPECT_EQ(text.find("COM0"), std::string::npos);

  file.SaveRest(&net, &port, &socket, false);
  EXPECT_NE(DefaultsText().find("UseSocket=1"), std::string::npos);
}

// Save Default writes the sections and their keys in the file's order, and only the keys the
// model's file has: Faltor's carries "DNS" and the serial mode, Gorvan's neither.
TEST_F(OlderLineageTest, DefaultsWriteOnlyTheModelsKeysInOrder) {
  struct Case {
    const char* name;
    zenta::DefaultsKeys keys;
    std::vector<std::string> lines;  // section headers and key names, in file order
  };
  const Case cases[] = {
      {"every key", {true, true},
       {"[Network]", "UseStaticIp", "Addr", "NetMask", "Gateway", "DNS", "[COM]", "WorkMode", "FlowCtrl", "Baudrate",
        "Databit", "Parity", "Stopbit", "MaxFrameLength", "IntervalTimeout", "[Socket]", "LocalPort", "PeerAddr",
        "PeerPort", "WorkMode", "UseSocket"}},
      {"no DNS, no serial mode", {false, false},
       {"[Network]", "UseStaticIp", "Addr", "NetMask", "Gateway", "[COM]", "FlowCtrl", "Baudrate", "Databit",
        "Parity", "Stopbit", "MaxFrameLength", "IntervalTimeout", "[Socket]", "LocalPort", "PeerAddr", "PeerPort",
        "WorkMode", "UseSocket"}},
  };
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  for (const Case& c : cases) {
    DeleteFileA(DefaultsPath().c_str());
    const zenta::DefaultsFile file = Defaults(c.keys);
    ASSERT_TRUE(file.SaveStaticFlag(net)) << c.name;
    file.SaveRest(&net, &port, &socket, false);
    std::vector<std::string> lines;
    std::istringstream text(DefaultsText());
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      lines.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST_F(OlderLineageTest, SavingWithoutTheDefaultDirectoryFailsAtTheFirstWrite) {
  EXPECT_FALSE(Defaults().SaveStaticFlag(net));
}

// ---- parity ----

TEST(OlderParity, ListOrderAgainstRecordCodes) {
  struct Case { int code, index, saved; };
  // An unknown code shows no selection and is kept (7 here).
  const Case cases[] = {{1, 0, 1}, {2, 1, 2}, {3, 3, 3}, {4, 2, 4}, {0, 4, 0}, {9, -1, 7}, {-1, -1, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(older::ParityIndexOf(c.code), c.index) << c.code;
    EXPECT_EQ(older::ParityOfIndex(older::ParityIndexOf(c.code), 7), c.saved) << c.code;
  }
  EXPECT_EQ(older::ParityOfIndex(-1, 9), 9);  // no selection keeps the record's value
  EXPECT_EQ(older::ParityIndexOrNone(9), 4);   // the status pages show it as "none"
  EXPECT_EQ(older::ParityIndexOrNone(3), 3);
}
