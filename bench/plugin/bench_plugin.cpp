// Prints the time per call of the names file (1,000, 10,000 and 100,000 pairs; target: 10,000
// pairs saved and loaded in at most 20 ms, the time per pair flat) and of one DefaultSetting
// round against the simulated device library. Not a test.
#include <windows.h>

#include <cstdio>
#include <vector>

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

DWORD FileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(path, GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

// What the save's FlushFileBuffers of its new file costs on this disk (ms), the part of a save
// that depends on the disk, not on the code.
double DiskFlushOfANewFile(const char* path, DWORD size) {
  const int rounds = 5;
  std::vector<char> bytes(size, 'x');
  double total = 0;
  for (int r = 0; r < rounds; ++r) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    WriteFile(h, bytes.data(), size, &written, nullptr);
    const double t0 = Now();
    FlushFileBuffers(h);
    total += Now() - t0;
    CloseHandle(h);
    DeleteFileA(path);
  }
  return total * 1e3 / rounds;
}

double PerCall(double seconds, int rounds) { return seconds * 1e3 / rounds; }
double PerPair(double seconds, int rounds, int pairs) { return seconds * 1e6 / rounds / pairs; }

// Saves a map of `pairs` names, loads the file into an empty map (the first load after the host
// started the plug-in) and into the map that holds them all (every later load).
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
  const double save = Now() - t0;
  double fresh = 0;
  for (int r = 0; r < rounds; ++r) {
    zenta::CPluginApp empty;
    t0 = Now();
    empty.LoadDeviceNames();
    fresh += Now() - t0;
  }
  t0 = Now();
  for (int r = 0; r < rounds; ++r) app.LoadDeviceNames();
  const double filled = Now() - t0;
  printf("names file, %7d pairs: save %8.3f ms (%5.3f us/pair), load into an empty map %8.3f ms (%5.3f us/pair), "
         "into the filled map %8.3f ms (%5.3f us/pair); save + first load %8.3f ms\n",
         pairs, PerCall(save, rounds), PerPair(save, rounds, pairs), PerCall(fresh, rounds),
         PerPair(fresh, rounds, pairs), PerCall(filled, rounds), PerPair(filled, rounds, pairs),
         PerCall(save + fresh, rounds));
  printf("            %7d pairs: of each save, the disk flush of a new file that size alone %8.3f ms\n", pairs,
         DiskFlushOfANewFile(app.NamesFilePath() + ".flush", FileSize(app.NamesFilePath())));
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
  NamesFile(100000, 2);
  DefaultSettingRound(200);
  return 0;
}
