// One scenario over every second-generation plug-in: each DLL exports the ten operations under
// both names, and sends its own record counts with its own time-outs.
#include <algorithm>
#include <cstring>
#include <string>

#include "PluginFixture.h"
#include "testhost/pe_file.h"

using namespace plugintest;

namespace {

struct ModelCase {
  const char* dll;
  int sockets;
  int ports;
  bool sendsName = true;  // binds SetZentaName (Gorvan keeps its names only in name.dat)
};

// Expected per model, independent of the plug-in's own table.
const ModelCase kModels[] = {
    {"AmbrelQx.dll", 24, 4}, {"DastorQx.dll", 96, 16}, {"BirkanQx.dll", 48, 8},
    {"CorvelQx.dll", 12, 2}, {"ElvrenQx.dll", 6, 1},
};

const char* const kExports[][2] = {
    {"BatchSetting1", "_BatchSetting1@8"}, {"BatchSetting2", "_BatchSetting2@8"},
    {"DefaultSetting", "_DefaultSetting@4"}, {"QueryStatus", "_QueryStatus@4"},
    {"QuicklySetting", "_QuicklySetting@4"}, {"SetMessageListbox", "_SetMessageListbox@4"},
    {"SetParentWnd", "_SetParentWnd@4"}, {"SetWebPwd", "_SetWebPwd@4"},
    {"Setting1", "_Setting1@4"}, {"Setting2", "_Setting2@4"},
};

class EveryModel : public ::testing::TestWithParam<ModelCase> {};

}  // namespace

TEST_P(EveryModel, ExportTableHoldsBothNamesOfEachOperationAtTheirOrdinals) {
  testhost::ExportTable table;
  std::string error;
  ASSERT_TRUE(testhost::ReadExportTable(HostDirectory() + GetParam().dll, &table, &error)) << error;
  ASSERT_EQ(table.entries.size(), 20u);
  for (int i = 0; i < 10; ++i) {
    const testhost::ExportedName& plain = table.entries[static_cast<size_t>(i)];
    const testhost::ExportedName& decorated = table.entries[static_cast<size_t>(i + 10)];
    EXPECT_EQ(plain.name, kExports[i][0]);
    EXPECT_EQ(plain.ordinal, i + 1);
    EXPECT_EQ(decorated.name, kExports[i][1]);
    EXPECT_EQ(decorated.ordinal, i + 11);
    EXPECT_EQ(plain.rva, decorated.rva) << kExports[i][0] << " and " << kExports[i][1] << " reach different code";
  }
  // Loaded, the plain and decorated names and both ordinals reach the same code.
  auto plugin = LoadPlugin(GetParam().dll);
  ASSERT_NE(plugin, nullptr);
  HMODULE dll = plugin->Module();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 1)), GetProcAddress(dll, kExports[i][1]));
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 11)), GetProcAddress(dll, kExports[i][0]));
  }
}

TEST_P(EveryModel, BindsTheDeviceLibraryByItsDecoratedNames) {
  std::vector<testhost::ImportedName> imports;
  std::string error;
  ASSERT_TRUE(testhost::ReadImportTable(HostDirectory() + GetParam().dll, &imports, &error)) << error;
  std::vector<std::string> fromSetting;
  for (const testhost::ImportedName& i : imports)
    if (_stricmp(i.dll.c_str(), "Setting.dll") == 0) fromSetting.push_back(i.name);
  std::sort(fromSetting.begin(), fromSetting.end());
  std::vector<std::string> expected = {"_ApplySetting@8",     "_GetDeviceInfo@12",  "_GetModelString@12",
                                       "_GetZentaModelInfo@8", "_GetZentaSetting@32", "_GetZentaStatus@32",
                                       "_SetWebPassword@16",   "_SetZentaName@12",   "_SetZentaSetting@32"};
  if (!GetParam().sendsName) expected.erase(std::find(expected.begin(), expected.end(), "_SetZentaName@12"));
  EXPECT_EQ(fromSetting, expected);
}

TEST_P(EveryModel, DefaultSettingSendsTheModelsCountsAndTimeOuts) {
  RemoveHostFiles();
  SettingSim_Reset();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "M-1");
  dev.SocketCount = GetParam().sockets;
  dev.PortCount = GetParam().ports;
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  auto plugin = LoadPlugin(GetParam().dll);
  ASSERT_NE(plugin, nullptr);
  zenta::DeviceEntry entry = MakeEntry("M-1");
  EXPECT_TRUE(plugin->DefaultSetting(&entry));
  EXPECT_EQ(entry.Result, 1);
  auto info = LogOf(SettingSimCall_GetDeviceInfo);
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  auto applies = LogOf(SettingSimCall_ApplySetting);
  ASSERT_EQ(info.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(applies.size(), 1u);
  EXPECT_EQ(info[0].TimeoutMs, 500);
  EXPECT_EQ(sets[0].NetCount, 1);
  EXPECT_EQ(sets[0].SocketCount, GetParam().sockets);
  EXPECT_EQ(sets[0].PortCount, GetParam().ports);
  EXPECT_EQ(sets[0].TimeoutMs, 1000);
  EXPECT_EQ(applies[0].TimeoutMs, 1000);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), static_cast<size_t>(GetParam().sockets));
  const int last = GetParam().sockets - 1;
  EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].LocalPort, 8000 + last);
  EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].PortIndex, last / 6);
  EXPECT_EQ(sent.ports.back().PortIndex, GetParam().ports - 1);
  RemoveHostFiles();
}

std::string ModelName(const ::testing::TestParamInfo<ModelCase>& info) {
  std::string name = info.param.dll;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(SecondGeneration, EveryModel, ::testing::ValuesIn(kModels), ModelName);

// Gorvan: one record of each kind, the same ten exports, no name call.
const ModelCase kOlderModels[] = {{"Gorvan.dll", 1, 1, false}};
INSTANTIATE_TEST_SUITE_P(OlderLineage, EveryModel, ::testing::ValuesIn(kOlderModels), ModelName);
