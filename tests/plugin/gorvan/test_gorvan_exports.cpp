// Gorvan.dll's exports that open no window, through the test host and the simulated device
// library: the device calls it binds, and what Setting1 and Setting2 leave when the device
// cannot be read.
#include <algorithm>
#include <cstring>

#include "../PluginFixture.h"
#include "testhost/pe_file.h"

using namespace plugintest;

namespace {

class GorvanExports : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveHostFiles();
    SettingSim_Reset();
    AddDefaultDevice("DEV-1");
    plugin = LoadPlugin("Gorvan.dll");
    ASSERT_NE(plugin, nullptr);
  }
  void TearDown() override { RemoveHostFiles(); }

  std::unique_ptr<testhost::Plugin> plugin;
};

}  // namespace

// Eight device calls by their decorated names, and no name call: the name lives in name.dat.
TEST_F(GorvanExports, ImportsExactlyTheEightDeviceCallsWithoutTheNameCall) {
  std::vector<testhost::ImportedName> imports;
  std::string error;
  ASSERT_TRUE(testhost::ReadImportTable(HostDirectory() + "Gorvan.dll", &imports, &error)) << error;
  std::vector<std::string> fromSetting;
  for (const testhost::ImportedName& i : imports)
    if (_stricmp(i.dll.c_str(), "Setting.dll") == 0) fromSetting.push_back(i.name);
  std::sort(fromSetting.begin(), fromSetting.end());
  const std::vector<std::string> expected = {
      "_ApplySetting@8",      "_GetDeviceInfo@12",    "_GetModelString@12",   "_GetZentaModelInfo@8",
      "_GetZentaSetting@32",  "_GetZentaStatus@32",   "_SetWebPassword@16",   "_SetZentaSetting@32"};
  EXPECT_EQ(fromSetting, expected);
}

// Setting1 ends with -1 when the device cannot be read; Setting2 leaves the host's value.
TEST_F(GorvanExports, FailedReadGivesMinusOneInSetting1AndLeavesSetting2sResult) {
  struct Case {
    SettingSimCall failing;
    bool setting2;
    int result;
  };
  const Case cases[] = {
      {SettingSimCall_GetZentaSetting, false, -1}, {SettingSimCall_GetDeviceInfo, false, -1},
      {SettingSimCall_GetZentaSetting, true, 77},  {SettingSimCall_GetDeviceInfo, true, 77},
  };
  for (const Case& c : cases) {
    SettingSim_ClearLog();
    SettingSim_FailAlways(c.failing, 1);
    zenta::DeviceEntry entry = MakeEntry("DEV-1", 77);
    if (c.setting2)
      plugin->Setting2(&entry);
    else
      plugin->Setting1(&entry);
    SettingSim_FailAlways(c.failing, 0);
    const std::string name = std::string(c.setting2 ? "Setting2 " : "Setting1 ") + SettingSim_CallName(c.failing);
    EXPECT_EQ(entry.Result, c.result) << name;
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty()) << name;
    auto gets = LogOf(SettingSimCall_GetZentaSetting);
    ASSERT_EQ(gets.size(), 1u) << name;
    EXPECT_EQ(gets[0].NetCount, 1) << name;
    EXPECT_EQ(gets[0].SocketCount, 1) << name;
    EXPECT_EQ(gets[0].PortCount, 1) << name;
    EXPECT_EQ(gets[0].TimeoutMs, 500) << name;
  }
}

// Gorvan's defaults have no DNS and no serial mode: both stay empty, and "DNS" in the file is not read.
TEST_F(GorvanExports, DefaultSettingSendsNeitherDnsNorSerialMode) {
  CreateDirectoryA((HostDirectory() + "Default").c_str(), nullptr);
  WriteTextFile(HostDirectory() + "Default\\001A.ini",
                "[Network]\r\nAddr=172.16.5.9\r\nDNS=172.16.0.53\r\n[COM]\r\nWorkMode=3\r\nBaudrate=57600\r\n"
                "[Socket]\r\nUseSocket=1\r\nWorkMode=2\r\n");
  zenta::DeviceEntry entry = MakeEntry("DEV-1", 77);
  plugin->DefaultSetting(&entry);
  ASSERT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "172.16.5.9");
  EXPECT_STREQ(entry.Name, "");  // name.dat does not know the device
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_STREQ(sent.net[0].DNS, "");
  EXPECT_EQ(sent.ports[0].WorkMode, 0);
  EXPECT_EQ(sent.ports[0].Baudrate, 57600);
  EXPECT_EQ(sent.sockets[0].UseSocket, 1);
  EXPECT_EQ(sent.sockets[0].WorkMode, 2);
}
