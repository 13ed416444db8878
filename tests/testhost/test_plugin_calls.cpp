// The test host loading plug-ins and calling their exports: both names resolved and compared, the
// standard convention checked on every call, the host window handed over, and one Setting.dll
// state shared by the test and the plug-in.
#include <gtest/gtest.h>

#include <cstring>

#include "setting_sim.h"
#include "test_paths.h"
#include "testhost/host_window.h"
#include "testhost/plugin.h"

using namespace testhost;
using zenta::DeviceEntry;

namespace {

// Zeroing the whole entry leaves its other fields in a known state. Callers pass 99 as the result
// because the fake plug-in never writes that value in these tests, so a surviving 99 means the
// entry was not touched.
DeviceEntry Entry(const char* identifier, int result) {
  DeviceEntry e;
  memset(&e, 0, sizeof e);
  zenta::SetText(e.Identifier, identifier);
  e.Result = result;
  return e;
}

// A failed load is recorded with its error text but still returns null, so callers assert on the
// pointer before using it. The caller owns the plug-in.
std::unique_ptr<Plugin> LoadFake(const char* file) {
  std::string error;
  std::unique_ptr<Plugin> plugin = Plugin::Load(BesideTests(file), &error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

// The addresses held by the plug-in object are compared with the loader's own answer for both
// spellings, and the decorated name must map back to the same enum value.
TEST(TestHost, ResolvesEveryExportUnderBothNamesToOneAddress) {
  std::unique_ptr<Plugin> plugin = LoadFake("fake_plugin.dll");
  ASSERT_TRUE(plugin);
  for (int i = 0; i < kExportCount; ++i) {
    const ExportNames& names = NamesOf(static_cast<Export>(i));
    SCOPED_TRACE(names.plain);
    EXPECT_NE(nullptr, plugin->Address(names.id));
    EXPECT_EQ(GetProcAddress(plugin->Module(), names.plain), plugin->Address(names.id));
    EXPECT_EQ(GetProcAddress(plugin->Module(), names.decorated), plugin->Address(names.id));
    Export found;
    ASSERT_TRUE(ExportByName(names.decorated, &found));
    EXPECT_EQ(names.id, found);
  }
}

TEST(TestHost, OperationsReachTheirExportWithTheEntryAndABalancedStack) {
  std::unique_ptr<Plugin> plugin = LoadFake("fake_plugin.dll");
  ASSERT_TRUE(plugin);
  struct Case {
    Export op;
    const char* name;
    int result;
  } cases[] = {{Export::QueryStatus, "QueryStatus", 4},
               {Export::QuicklySetting, "QuicklySetting", 5},
               {Export::SetWebPwd, "SetWebPwd", 8},
               {Export::Setting1, "Setting1", 9},
               {Export::Setting2, "Setting2", 10}};
  for (const Case& c : cases) {
    DeviceEntry entry = Entry("DEV", 99);
    // The return value speaks of the call and its stack balance; what the export did is seen only
    // in the entry, where the fake plug-in writes its own name and code.
    EXPECT_TRUE(plugin->Call(c.op, &entry)) << c.name << " imbalance " << plugin->LastStackImbalance();
    EXPECT_STREQ(c.name, entry.Name);
    EXPECT_EQ(c.result, entry.Result);
  }
  DeviceEntry entries[3] = {Entry("A", 99), Entry("B", 99), Entry("C", 99)};
  // The array holds three entries but two are passed, so the results become 200 and 201 and the
  // third keeps its 99.
  ASSERT_TRUE(plugin->BatchSetting2(entries, 2));
  EXPECT_EQ(200, entries[0].Result);
  EXPECT_EQ(201, entries[1].Result);
  EXPECT_EQ(99, entries[2].Result) << "the count given is the count the plug-in sees";
  ASSERT_TRUE(plugin->BatchSetting1(entries, 3));
  EXPECT_EQ(102, entries[2].Result);
  // Calls that do not fit the export's arguments are refused, not made.
  DeviceEntry entry = Entry("DEV", 99);
  // Batch exports take a pointer and a count, the others a pointer alone. Using the wrong form
  // would push the wrong number of arguments, so both mixed calls return false, and the 99 left in
  // the entry shows that neither export ran.
  EXPECT_FALSE(plugin->Call(Export::BatchSetting1, &entry));
  EXPECT_FALSE(plugin->CallBatch(Export::Setting1, &entry, 1));
  EXPECT_EQ(99, entry.Result);
}

TEST(TestHost, HandsTheHostWindowObjectAndTheListboxValueOver) {
  std::unique_ptr<Plugin> plugin = LoadFake("fake_plugin.dll");
  ASSERT_TRUE(plugin);
  using Getter = void*(__cdecl*)();
  // The getters are cdecl helpers outside the export enum, so they are fetched straight from the
  // module instead of through the plug-in object.
  auto getter = [&](const char* name) {
    return reinterpret_cast<Getter>(reinterpret_cast<void*>(GetProcAddress(plugin->Module(), name)));
  };
  Getter parent = getter("FakePlugin_ParentWnd");
  Getter listbox = getter("FakePlugin_MessageListbox");
  ASSERT_TRUE(parent && listbox);

  HostWindow window;
  ASSERT_TRUE(IsWindow(window.Handle()));
  ASSERT_TRUE(plugin->SetParentWnd(window.WindowObject()));
  void* got = parent();
  EXPECT_EQ(window.WindowObject(), got);
  // Follows the pointer the plug-in stored, so this also shows that the object's layout can be
  // read from the receiving side.
  EXPECT_EQ(window.Handle(), static_cast<HostWindowObject*>(got)->hwnd) << "the handle follows the table pointer";

  int classLibraryWindow = 0;  // any object of the caller's replaces the stand-in
  // Only the address matters here: the fake plug-in stores the pointer and hands it back without
  // reading through it.
  window.UseWindowObject(&classLibraryWindow);
  ASSERT_TRUE(plugin->SetParentWnd(window.WindowObject()));
  EXPECT_EQ(&classLibraryWindow, parent());

  int value = 0;
  ASSERT_TRUE(plugin->SetMessageListbox(&value));
  EXPECT_EQ(&value, listbox());
}

// Windows loads a DLL once per process, so the test and the plug-in reach the same Setting.dll and
// its globals. That state outlives a test, hence the reset at both ends.
TEST(TestHost, PluginAndTestShareOneSimulatedDevice) {
  SettingSim_Reset();
  SettingSimDevice device;
  SettingSim_DefaultDevice(&device, "SHARED-1");
  zenta::SetText(device.ModelText, "Seen by plug-in");
  ASSERT_EQ(1, SettingSim_AddDevice(&device));
  std::unique_ptr<Plugin> plugin = LoadFake("fake_plugin.dll");
  ASSERT_TRUE(plugin);

  DeviceEntry entry = Entry("SHARED-1", 99);
  ASSERT_TRUE(plugin->DefaultSetting(&entry));
  EXPECT_EQ(1, entry.Result);
  EXPECT_STREQ("Seen by plug-in", entry.Name);
  EXPECT_STREQ("00-1A-2B-3C-4D-5E", entry.Address);
  // DefaultSetting makes two library calls, the device information first and then the model text,
  // so log entry 0 is the information call with the plug-in's timeout of 500.
  ASSERT_EQ(2, SettingSim_LogCount());
  SettingSimLogEntry call;
  ASSERT_EQ(1, SettingSim_GetLogEntry(0, &call));
  EXPECT_EQ(SettingSimCall_GetDeviceInfo, call.Call);
  EXPECT_EQ(500, call.TimeoutMs);

  // A failure injected by the test is what the plug-in gets.
  SettingSim_FailOn(SettingSimCall_GetDeviceInfo, 2);
  // The call itself still succeeds, as the stack is balanced; the injected failure shows only in
  // the entry, where DefaultSetting stores -1 and returns before asking for the model text.
  ASSERT_TRUE(plugin->DefaultSetting(&entry));
  EXPECT_EQ(-1, entry.Result);
  SettingSim_Reset();
}

// Loading is all or nothing: one absent name, or two names of one export with different addresses,
// yields null and a reason instead of a partly usable plug-in.
TEST(TestHost, RefusesPluginsWithAMissingOrMismatchedExport) {
  struct Case {
    const char* file;
    const char* reason;  // part of the error text
  } cases[] = {{"fake_plugin_missing.dll", "does not export _QueryStatus@4"},
               {"fake_plugin_swapped.dll", "Setting1 and _Setting1@4 lead to different code"},
               {"no_such_plugin.dll", "cannot load"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(nullptr, Plugin::Load(BesideTests(c.file), &error)) << c.file;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
  }
}

TEST(TestHost, DetectsAnExportThatDoesNotPopItsArguments) {
  std::unique_ptr<Plugin> plugin = LoadFake("fake_plugin_cdecl.dll");
  ASSERT_TRUE(plugin);
  DeviceEntry entry = Entry("DEV", 99);
  EXPECT_FALSE(plugin->Setting2(&entry));
  // A cdecl callee leaves its arguments for the caller to remove, so the one 4-byte pointer is
  // still on the stack after the call.
  EXPECT_EQ(4, plugin->LastStackImbalance());
  EXPECT_EQ(10, entry.Result) << "the call was made; the host's stack was restored";
  // A correct call afterwards shows that the measurement belongs to the latest call and does not
  // carry over from the faulty one.
  EXPECT_TRUE(plugin->Setting1(&entry));
  EXPECT_EQ(0, plugin->LastStackImbalance());
}

// Standard-convention functions that pop too little and too much, for the stack measurement.
int __stdcall TakesTwo(int a, int b) { return a - b; }
int __cdecl CallerCleans(int a, int b) { return a + b; }

// The result is bytes pushed minus bytes popped. Two arguments push 8: TakesTwo pops 8 and gives
// 0, CallerCleans pops none and gives 8. With one argument pushed, TakesTwo still pops 8, so 4 - 8
// gives -4.
TEST(TestHost, CallStdcallMeasuresWhatTheCalleePopped) {
  const uint32_t args[] = {7, 3};
  EXPECT_EQ(0, CallStdcall(reinterpret_cast<const void*>(&TakesTwo), args, 2));
  EXPECT_EQ(8, CallStdcall(reinterpret_cast<const void*>(&CallerCleans), args, 2));
  EXPECT_EQ(-4, CallStdcall(reinterpret_cast<const void*>(&TakesTwo), args, 1)) << "one argument short";
}

}  // namespace
