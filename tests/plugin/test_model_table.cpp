// One scenario over every plug-in model: each DLL exports the ten operations under both names,
// and sends its own record counts with its own time-outs.
#include <algorithm>
#include <cstring>
#include <string>

#include "ModelCases.h"
#include "PluginFixture.h"
#include "testhost/pe_file.h"

using namespace plugintest;

namespace {

// Row order is the ordinal order: row i is expected at ordinal i + 1 under its plain name and i +
// 11 under its decorated one. The number after @ is the stdcall argument size in bytes, so @8
// means two 32-bit arguments and @4 one. A new row also needs the loops' 10 and the expected 20
// entries changed.
const char* const kExports[][2] = {
    {"BatchSetting1", "_BatchSetting1@8"}, {"BatchSetting2", "_BatchSetting2@8"},
    {"DefaultSetting", "_DefaultSetting@4"}, {"QueryStatus", "_QueryStatus@4"},
    {"QuicklySetting", "_QuicklySetting@4"}, {"SetMessageListbox", "_SetMessageListbox@4"},
    {"SetParentWnd", "_SetParentWnd@4"}, {"SetWebPwd", "_SetWebPwd@4"},
    {"Setting1", "_Setting1@4"}, {"Setting2", "_Setting2@4"},
};

// Holds no state of its own: each test body takes its DLL name, counts and time-outs from
// GetParam(), so a new model needs only a new ModelCase.
class EveryModel : public ::testing::TestWithParam<ModelCase> {};

}  // namespace

// Checks the table twice: first as read from the DLL file, then through the Windows loader.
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
    // Equal addresses make the two names aliases of one function, not two copies that could drift
    // apart.
    EXPECT_EQ(plain.rva, decorated.rva) << kExports[i][0] << " and " << kExports[i][1] << " reach different code";
  }
  // Loaded, the plain and decorated names and both ordinals reach the same code.
  auto plugin = LoadPlugin(GetParam().dll);
  ASSERT_NE(plugin, nullptr);
  HMODULE dll = plugin->Module();
  for (int i = 0; i < 10; ++i) {
    // The pairs are crossed on purpose: for i = 0, ordinal 1 is compared with "_BatchSetting1@8"
    // and ordinal 11 with "BatchSetting1", which ties each ordinal to the other spelling.
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 1)), GetProcAddress(dll, kExports[i][1]));
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 11)), GetProcAddress(dll, kExports[i][0]));
  }
}

TEST_P(EveryModel, BindsTheDeviceLibraryByItsDecoratedNames) {
  std::vector<testhost::ImportedName> imports;
  std::string error;
  ASSERT_TRUE(testhost::ReadImportTable(HostDirectory() + GetParam().dll, &imports, &error)) << error;
  std::vector<std::string> fromSetting;
  // Windows ignores case in module names, so the filter does too.
  for (const testhost::ImportedName& i : imports)
    if (_stricmp(i.dll.c_str(), "Setting.dll") == 0) fromSetting.push_back(i.name);
  // Import order carries no meaning, but the vectors are compared place by place. The expected
  // names must therefore stay in sorted order.
  std::sort(fromSetting.begin(), fromSetting.end());
  std::vector<std::string> expected = {"_ApplySetting@8",     "_GetDeviceInfo@12",  "_GetModelString@12",
                                       "_GetZentaModelInfo@8", "_GetZentaSetting@32", "_GetZentaStatus@32",
                                       "_SetWebPassword@16",   "_SetZentaName@12",   "_SetZentaSetting@32"};
  // Erasing keeps the rest sorted. The name must stay in the list above, since erasing at end() is
  // undefined.
  if (!GetParam().sendsName) expected.erase(std::find(expected.begin(), expected.end(), "_SetZentaName@12"));
  EXPECT_EQ(fromSetting, expected);
}

TEST_P(EveryModel, DefaultSettingSendsTheModelsCountsAndTimeOuts) {
  // Leftover files or logged calls would upset the built-in values and the single-call counts
  // checked below. A failed ASSERT skips the removal at the end, so this one is needed as well.
  RemoveHostFiles();
  SettingSim_Reset();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "M-1");
  dev.SocketCount = GetParam().Sockets();
  dev.PortCount = GetParam().PortRecords();
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  auto plugin = LoadPlugin(GetParam().dll);
  ASSERT_NE(plugin, nullptr);
  zenta::DeviceEntry entry = MakeEntry("M-1");
  EXPECT_TRUE(plugin->DefaultSetting(&entry));
  EXPECT_EQ(entry.Result, 1);
  auto info = LogOf(SettingSimCall_GetDeviceInfo);
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  auto applies = LogOf(SettingSimCall_ApplySetting);
  // These sizes are asserted because the checks below index element 0.
  ASSERT_EQ(info.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(applies.size(), 1u);
  EXPECT_EQ(info[0].TimeoutMs, GetParam().defaults.first);
  EXPECT_EQ(sets[0].NetCount, 1);
  EXPECT_EQ(sets[0].SocketCount, GetParam().Sockets());
  EXPECT_EQ(sets[0].PortCount, GetParam().PortRecords());
  EXPECT_EQ(sets[0].TimeoutMs, GetParam().defaults.set);
  EXPECT_EQ(applies[0].TimeoutMs, GetParam().defaults.apply);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.sockets.size(), static_cast<size_t>(GetParam().Sockets()));
  const int last = GetParam().Sockets() - 1;
  EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].LocalPort, 8000 + last);
  EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].PortIndex, last / GetParam().connections);
  // Without a defaults file: the built-in values, the first peer on each port's first connection.
  ASSERT_EQ(sent.ports.size(), static_cast<size_t>(GetParam().PortRecords()));
  // Indexed by real ports, not by records: with 1 port and 2 records this is record 0, and record
  // 1 falls to the zero check below.
  const zenta::PortSetting& lastPort = sent.ports[static_cast<size_t>(GetParam().ports - 1)];
  if (GetParam().builtInDefaults) {
    EXPECT_STREQ(sent.sockets[static_cast<size_t>(last)].PeerAddr,
                 last % GetParam().connections == 0 ? "10.1.1.1" : "0.0.0.0");
    EXPECT_EQ(sent.sockets[static_cast<size_t>(last)].PeerPort, 8000);
    EXPECT_EQ(lastPort.Baudrate, 9600);
    EXPECT_EQ(lastPort.WorkMode, 1);
    EXPECT_STREQ(entry.Address, "10.1.1.10");
  }
  EXPECT_EQ(lastPort.PortIndex, GetParam().ports - 1);
  // Port records past the device's serial ports go out all zero.
  const zenta::PortSetting zero = {};
  // Runs no pass when records and ports are equal in number.
  for (size_t p = static_cast<size_t>(GetParam().ports); p < sent.ports.size(); ++p)
    EXPECT_EQ(memcmp(&sent.ports[p], &zero, sizeof(zero)), 0) << "port record " << p;
  RemoveHostFiles();
}

INSTANTIATE_TEST_SUITE_P(AllModels, EveryModel, ::testing::ValuesIn(kAllModels), ModelName);
// Gorvan: one record of each kind, the same ten exports, no name call.
INSTANTIATE_TEST_SUITE_P(OlderLineage, EveryModel, ::testing::ValuesIn(kOlderModels), ModelName);
