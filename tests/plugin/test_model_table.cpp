// One scenario over every second-generation plug-in: each DLL exports the ten operations under
// both names, and sends its own record counts with its own time-outs.
#include <cstring>
#include <string>

#include "PluginFixture.h"

using namespace plugintest;

namespace {

struct ModelCase {
  const char* dll;
  int sockets;
  int ports;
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

TEST_P(EveryModel, ExportsEachOperationUnderBothNamesAndOrdinals) {
  HMODULE dll = LoadLibraryA(GetParam().dll);
  ASSERT_NE(dll, nullptr) << GetLastError();
  for (int i = 0; i < 10; ++i) {
    FARPROC plain = GetProcAddress(dll, kExports[i][0]);
    FARPROC decorated = GetProcAddress(dll, kExports[i][1]);
    EXPECT_NE(plain, nullptr) << kExports[i][0];
    EXPECT_EQ(plain, decorated) << kExports[i][1];
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 1)), plain) << "ordinal " << i + 1;
    EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(i + 11)), plain) << "ordinal " << i + 11;
  }
  EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(21)), nullptr);
  FreeLibrary(dll);
}

TEST_P(EveryModel, DefaultSettingSendsTheModelsCountsAndTimeOuts) {
  RemoveHostFiles();
  SettingSim_Reset();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "M-1");
  dev.SocketCount = GetParam().sockets;
  dev.PortCount = GetParam().ports;
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  HMODULE dll = LoadLibraryA(GetParam().dll);
  ASSERT_NE(dll, nullptr);
  auto defaultSetting = reinterpret_cast<void(__stdcall*)(zenta::DeviceEntry*)>(
      reinterpret_cast<void*>(GetProcAddress(dll, "DefaultSetting")));
  zenta::DeviceEntry entry = MakeEntry("M-1");
  defaultSetting(&entry);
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
  FreeLibrary(dll);
  RemoveHostFiles();
}

INSTANTIATE_TEST_SUITE_P(SecondGeneration, EveryModel, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           std::string name = info.param.dll;
                           return name.substr(0, name.find('.'));
                         });
