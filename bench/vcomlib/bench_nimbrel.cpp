// Prints (to the standard error) the time per database claim+release pair, per GetComInfo with 4 and with 32 virtual
// ports, and per ChangeComNumber. It changes the machine's port records: run it in a private
// Wine session (ZENTA_WINE_SESSION=fresh scripts/wine-run.sh .../nimbrel_bench.exe).
#include <windows.h>

#include <cstdio>
#include <string>

#include "device_fixture.h"
#include "nimbrel.h"

namespace {

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)f.QuadPart;
}

template <typename F>
double MicrosecondsPer(int rounds, F f) {
  double start = Now();
  for (int i = 0; i < rounds; ++i) f(i);
  return (Now() - start) * 1e6 / rounds;
}

// Virtual ports of indexes 1 to count on COM10 upwards, made in the registry.
void AddVirtualPorts(int from, int count) {
  for (int i = from; i < from + count; ++i) {
    std::string com = "COM" + std::to_string(10 + i);
    testdev::AddPortDevice({"vcom Device (" + com + ")", com, "vcom Device"});
    testdev::SetMapValue("\\Device\\vcomDevice" + std::to_string(i + 1), com);
  }
}

// The library writes its diagnostic lines to the standard output; the figures go to the
// standard error so that they stand apart.
template <typename... Args>
void Report(const char* format, Args... args) {
  fprintf(stderr, format, args...);
}

}  // namespace

int main() {
  testdev::ResetPortState();
  HPORTDB db;
  if (PortDbOpen(&db) != ERROR_SUCCESS) {
    fprintf(stderr, "the database does not open\n");
    return 1;
  }
  double pair = MicrosecondsPer(2000, [&](int) {
    PortDbClaim(db, 100, FALSE, NULL);
    PortDbRelease(db, 100);
  });
  PortDbClose(db);
  Report("PortDbClaim + PortDbRelease: %.1f us per pair\n", pair);

  unsigned char table[255];
  AddVirtualPorts(0, 4);
  Report("GetComInfo, 4 virtual ports: %.1f us per call\n", MicrosecondsPer(200, [&](int) { GetComInfo(table, 255); }));
  AddVirtualPorts(4, 28);
  Report("GetComInfo, 32 virtual ports: %.1f us per call\n", MicrosecondsPer(200, [&](int) { GetComInfo(table, 255); }));

  // COM10 moves to COM250 and back. The ports have no kernel device: the rename leaves the DOS
  // name and the map value alone and its final open fails, so the loop moves the map value itself.
  int renamed = 0;
  double rename = MicrosecondsPer(100, [&](int i) {
    unsigned long from = i % 2 ? 250 : 10, to = i % 2 ? 10 : 250;
    if (ChangeComNumber(from, to) == ERROR_FILE_NOT_FOUND && IsVirtualCom((int)to)) ++renamed;
    testdev::SetMapValue("\\Device\\vcomDevice1", "COM" + std::to_string(to));
  });
  Report("ChangeComNumber (32 virtual ports listed): %.1f us per call (%d of 100 renamed)\n", rename, renamed);
  return 0;
}
