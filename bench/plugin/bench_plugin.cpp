// Prints the time per call of the names file and of one DefaultSetting round against the
// simulated device library, so that linear scaling can be read off. Not a test.
#include <windows.h>

#include <cstdio>

#include "app/PluginApp.h"
#include "profile/ModelProfile.h"
#include "setting_sim.h"
#include "zenta/records.h"

const zenta::ModelProfile& zenta::ThisModel() { return *FindProfile("AmbrelQx"); }

namespace {

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void NamesFile(int pairs, int rounds) {
  zenta::CPluginApp app;
  for (int i = 0; i < pairs; ++i) {
    CString k, v;
    k.Format("ID%08d", i);
    v.Format("Device %d", i);
    app.DeviceNameMap.SetAt(k, v);
  }
  double t0 = Now();
  for (int r = 0; r < rounds; ++r) app.SaveDeviceNames();
  double t1 = Now();
  for (int r = 0; r < rounds; ++r) app.LoadDeviceNames();
  double t2 = Now();
  printf("names file, %6d pairs: SaveDeviceNames %9.3f ms/call (%6.3f us/pair), LoadDeviceNames %9.3f ms/call (%6.3f us/pair)\n",
         pairs, (t1 - t0) * 1e3 / rounds, (t1 - t0) * 1e6 / rounds / pairs, (t2 - t1) * 1e3 / rounds,
         (t2 - t1) * 1e6 / rounds / pairs);
  DeleteFileA(app.NamesFilePath());
}

void DefaultSettingRound(int rounds) {
  HMODULE plugin = LoadLibraryA("AmbrelQx.dll");
  auto defaultSetting = reinterpret_cast<void(__stdcall*)(zenta::DeviceEntry*)>(
      plugin ? GetProcAddress(plugin, "DefaultSetting") : nullptr);
  if (!defaultSetting) {
    printf("DefaultSetting: AmbrelQx.dll not found\n");
    return;
  }
  SettingSim_Reset();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "BENCH");
  SettingSim_AddDevice(&dev);
  zenta::DeviceEntry entry = {};
  zenta::SetText(entry.Identifier, "BENCH");
  double t0 = Now();
  for (int r = 0; r < rounds; ++r) {
    defaultSetting(&entry);
    SettingSim_ClearLog();
  }
  double t1 = Now();
  printf("DefaultSetting round against the stand-in: %.3f ms/call (result %d)\n", (t1 - t0) * 1e3 / rounds,
         entry.Result);
  FreeLibrary(plugin);
}

}  // namespace

int main() {
  NamesFile(1000, 20);
  NamesFile(10000, 5);
  DefaultSettingRound(200);
  return 0;
}
