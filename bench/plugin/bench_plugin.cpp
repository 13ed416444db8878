// Prints the time per call of the names file (1,000, 10,000 and 100,000 pairs; target: 10,000
// pairs saved and loaded in at most 20 ms, the time per pair flat) as the median of many rounds
// with their middle half, and of one DefaultSetting round against the simulated device library.
// Not a test.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "InterleavedRounds.h"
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

// "median 4.210 ms (3.950 to 4.600), 0.421 us/pair": a figure of `rounds` rounds in ms, per call and per pair.
std::string Figure(const std::vector<double>& milliseconds, int pairs) {
  const bench::Spread spread = bench::MiddleHalf(milliseconds);
  char text[128];
  std::snprintf(text, sizeof text, "median %.3f ms (%.3f to %.3f), %.3f us/pair", spread.median, spread.lower,
                spread.upper, spread.median * 1e3 / pairs);
  return text;
}

// Saves a map of `pairs` names, loads the file into an empty map (the first load after the host
// started the plug-in) and into the map that holds them all (every later load), once each per
// round; gives the spread of save + first load.
bench::Spread NamesFile(int pairs, int rounds) {
  zenta::CPluginApp app;
  for (int i = 0; i < pairs; ++i) {
    CString k, v;
    k.Format("ID%08d", i);
    v.Format("Device %d", i);
    app.DeviceNameMap.SetAt(k, v);
  }
  std::vector<double> save, fresh, filled, saveAndFirstLoad;
  for (int r = 0; r < rounds; ++r) {
    double t0 = Now();
    app.SaveDeviceNames();
    save.push_back((Now() - t0) * 1e3);
    zenta::CPluginApp empty;
    t0 = Now();
    empty.LoadDeviceNames();
    fresh.push_back((Now() - t0) * 1e3);
    t0 = Now();
    app.LoadDeviceNames();
    filled.push_back((Now() - t0) * 1e3);
    saveAndFirstLoad.push_back(save.back() + fresh.back());
  }
  const bench::Spread both = bench::MiddleHalf(saveAndFirstLoad);
  printf("names file, %7d pairs, %3d rounds: save %s\n", pairs, rounds, Figure(save, pairs).c_str());
  const char* indent = "                                       ";  // under "save"
  printf("%sload into an empty map %s\n", indent, Figure(fresh, pairs).c_str());
  printf("%sload into the filled map %s\n", indent, Figure(filled, pairs).c_str());
  printf("%ssave + first load %s\n", indent, Figure(saveAndFirstLoad, pairs).c_str());
  printf("%sof each save, the disk flush of a new file that size alone %.3f ms\n", indent,
         DiskFlushOfANewFile(app.NamesFilePath() + ".flush", FileSize(app.NamesFilePath())));
  DeleteFileA(app.NamesFilePath());
  return both;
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
  const std::string load = bench::MachineLoad();
  if (!load.empty()) printf("at the start: %s\n", load.c_str());
  NamesFile(1000, 40);
  const bench::Spread tenThousand = NamesFile(10000, 25);
  NamesFile(100000, 5);
  const bench::Target target{bench::Target::AtMost, 20};
  printf("names-file target: 10000 pairs saved and loaded %s ms, median %.3f (%.3f to %.3f): %s\n",
         bench::TargetText(target).c_str(), tenThousand.median, tenThousand.lower, tenThousand.upper,
         bench::VerdictText(bench::Judge(tenThousand, target)));
  DefaultSettingRound(200);
  return 0;
}
