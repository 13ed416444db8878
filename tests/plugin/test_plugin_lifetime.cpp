// A plug-in's life in the host: FreeLibrary unloads it after any export, sheets included; a new load
// starts with a new application object and an empty name map; loading and freeing it again and
// again costs the host no thread-storage slot; a sheet shown on a worker thread leaves nothing
// behind that runs when that thread ends. One plug-in of every lineage.
#include <string>

#include "ImportRedirect.h"
#include "SheetFixture.h"
#include "testhost/device_model.h"
#include "tls_slots.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// "name.dat" with the one pair DEV-1 -> "Alpha".
void WriteNamesFile() {
  static const unsigned char file[] = {0x01, 0x00, 5, 'D', 'E', 'V', '-', '1', 5, 'A', 'l', 'p', 'h', 'a'};
  WriteTextFile(HostDirectory() + "name.dat", std::string(reinterpret_cast<const char*>(file), sizeof(file)));
}

// The TlsFree calls the plug-in makes while the probe is in place.
int g_tlsFrees = 0;
BOOL WINAPI CountingTlsFree(DWORD slot) {
  ++g_tlsFrees;
  using TlsFreeFn = BOOL(WINAPI*)(DWORD);
  static const auto system = reinterpret_cast<TlsFreeFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "TlsFree")));
  return system(slot);
}

class PluginLifetime : public SheetTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    dll = GetParam();
    SheetTest::SetUp();
    const zenta::ModelProfile* profile = testhost::ProfileOfPlugin(dll);
    ASSERT_NE(profile, nullptr) << dll;
    SettingSimDevice dev;
    ASSERT_TRUE(testhost::SimulatedDevice(*profile, "DEV-1", &dev));
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }

  bool Loaded() const { return GetModuleHandleA(dll) != nullptr; }

  // Frees the plug-in as the host does and loads it again.
  void Reload() {
    plugin.reset();
    EXPECT_FALSE(Loaded()) << dll << " stayed loaded after FreeLibrary";
    plugin = LoadPlugin(dll);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->SetParentWnd(host.WindowObject()));
  }

  // The name the tail of a successful DefaultSetting gives DEV-1.
  std::string NameAfterDefaultSetting() {
    entry = MakeEntry("DEV-1");
    plugin->DefaultSetting(&entry);
    EXPECT_EQ(entry.Result, 1);
    return entry.Name;
  }

  // Setting1 whose sheet the user cancels.
  void CancelSetting1() {
    entry = MakeEntry("DEV-1");
    RunSetting1([] { ui::PressSheetButton(WaitForDialogOver(nullptr), PSBTN_CANCEL); });
  }
};

}  // namespace

TEST_P(PluginLifetime, AfterASheetFreeLibraryUnloadsAndTheNextLoadStartsAfresh) {
  WriteNamesFile();
  EXPECT_EQ(NameAfterDefaultSetting(), "Alpha");  // the map holds the name now
  CancelSetting1();
  DeleteFileA((HostDirectory() + "name.dat").c_str());
  Reload();
  EXPECT_EQ(NameAfterDefaultSetting(), "") << "the new load's map is not empty";
  WriteNamesFile();
  EXPECT_EQ(NameAfterDefaultSetting(), "Alpha");
}

// The application's ExitInstance runs in the entry point's unload, which then frees the module's
// own storage slot: once per load, at its FreeLibrary, never in an export.
TEST_P(PluginLifetime, EachLoadEndsOnceAtItsFreeLibrary) {
  for (int load = 1; load <= 2; ++load) {
    g_tlsFrees = 0;
    ImportRedirect probe(plugin->Module(), "kernel32.dll", "TlsFree", reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CountingTlsFree)));
    ASSERT_TRUE(probe.Active()) << "the plug-in never frees a storage slot";
    NameAfterDefaultSetting();
    CancelSetting1();
    EXPECT_EQ(g_tlsFrees, 0) << "an export freed the module's slot";
    plugin.reset();
    EXPECT_FALSE(Loaded()) << dll << " stayed loaded after FreeLibrary";
    probe.Forget();  // its module is gone
    EXPECT_EQ(g_tlsFrees, 1) << "load " << load;
    plugin = LoadPlugin(dll);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->SetParentWnd(host.WindowObject()));
  }
}

TEST_P(PluginLifetime, LoadExportFreeCyclesLeaveTheHostsNextTlsSlot) {
  CancelSetting1();  // what the host process sets up once (the UI driver, the system's libraries)
  Reload();
  const DWORD before = NextTlsSlot();
  for (int cycle = 0; cycle < 20; ++cycle) {
    NameAfterDefaultSetting();
    Reload();
  }
  EXPECT_EQ(NextTlsSlot(), before) << "without a sheet";
  for (int cycle = 0; cycle < 20; ++cycle) {
    CancelSetting1();
    Reload();
  }
  EXPECT_EQ(NextTlsSlot(), before) << "with a sheet";
}

namespace {
struct WorkerCall {
  testhost::Plugin* plugin;
  zenta::DeviceEntry* entry;
  HANDLE mayEnd;
};
DWORD WINAPI RunSetting1ThenWait(void* p) {
  WorkerCall* call = static_cast<WorkerCall*>(p);
  call->plugin->Setting1(call->entry);
  WaitForSingleObject(call->mayEnd, INFINITE);
  return 7;
}
}  // namespace

TEST_P(PluginLifetime, SheetOnAWorkerThreadThenFreeLibraryThenTheThreadEnds) {
  entry = MakeEntry("DEV-1");
  HANDLE mayEnd = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  WorkerCall call = {plugin.get(), &entry, mayEnd};
  HANDLE worker = nullptr;
  {
    ui::Script script([] { ui::PressSheetButton(WaitForDialogOver(nullptr), PSBTN_CANCEL); });
    worker = CreateThread(nullptr, 0, RunSetting1ThenWait, &call, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(script.Join()) << script.Error();
  }
  for (int i = 0; i < 1000 && entry.Result == 77; ++i) Sleep(10);  // the export returns after the sheet
  EXPECT_EQ(entry.Result, -2);
  plugin.reset();
  EXPECT_FALSE(Loaded()) << dll << " stayed loaded after FreeLibrary";
  SetEvent(mayEnd);
  ASSERT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(worker, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(worker);
  CloseHandle(mayEnd);
}

INSTANTIATE_TEST_SUITE_P(EveryLineage, PluginLifetime,
                         ::testing::Values("AmbrelQx.dll", "Ambrel.dll", "ElvrenQw.dll", "Faltor.dll", "Gorvan.dll"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });
