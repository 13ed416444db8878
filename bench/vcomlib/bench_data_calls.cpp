// Prints (to the standard error) the time per WriteToCom + ReadFromCom pair of 64 and of 4096
// bytes on the management port, beside a raw DeviceIoControl pair of the same sizes on the same
// handle, and the bytes per second of a 1 MiB transfer to a port's COM side. The two ways run in
// many short rounds in turns (bench/common/InterleavedRounds.h) until the median ratio is known to
// within 2 %; the ratio is the median of the rounds' ratios with their middle half, and the target
// (at most 1.5) is met only when the whole middle half is at most 1.5.
// It needs the driver's ports: run it in a private Wine session set up with the test fixture,
//   ZENTA_WINE_SESSION=fresh
//   ZENTA_WINE_SETUP="wine build/bin/vcomsetup.exe install build/bin/winxp/vcom.inf 4"
//   bash scripts/wine-run.sh build/bin/nimbrel_data_bench.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "InterleavedRounds.h"
#include "driver_ports.h"
#include "management.h"
#include "nimbrel.h"

using namespace testdrv;

namespace {

const DWORD kPort = 1;  // driver index 1: COM3, never moved by InitDevice
// Rounds of the two ways in turns: 100 at least, then 50 more at a time until the median ratio is
// known to within 2 %, 1000 at the most.
const bench::RoundPlan kRounds{100, 1000, 50};
const double kWithin = 0.02;
const int kPairsPerRound = 20;  // pairs of each way in one round

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)f.QuadPart;
}

// The mean time of one round's pairs, timing `pair` alone; between pairs the COM side takes what
// was written and writes `size` bytes for the next read, untimed.
template <typename Pair>
double MicrosecondsPerPair(HANDLE com, DWORD size, Pair pair) {
  std::string fromCom(size, 'c');
  double total = 0;
  for (int i = 0; i < kPairsPerRound; ++i) {
    WriteCom(com, fromCom);
    double start = Now();
    pair();
    total += Now() - start;
    ReadCom(com, size);
  }
  return total * 1e6 / kPairsPerRound;
}

// Gives the verdict of this size's ratio.
bench::Verdict ComparePairs(HANDLE com, DWORD size) {
  std::vector<unsigned char> out(size, 's'), in(size);
  std::vector<BYTE> writeRequest = Request(kPort, std::string(size, 's'));
  std::vector<BYTE> readRequest = Request(kPort, std::string(size, '\0'));
  auto libraryPairs = [&] {
    return MicrosecondsPerPair(com, size, [&] {
      unsigned long length = size;
      WriteToCom(kPort, &length, out.data());
      length = size;
      ReadFromCom(kPort, &length, in.data());
    });
  };
  auto rawPairs = [&] {
    return MicrosecondsPerPair(com, size, [&] {
      Control(ManagementHandle, IOCTL_VCOM_WRITE, writeRequest.data(), (DWORD)writeRequest.size(), nullptr, 0);
      Control(ManagementHandle, IOCTL_VCOM_READ, readRequest.data(), (DWORD)readRequest.size(), readRequest.data(),
              (DWORD)readRequest.size());
    });
  };
  const auto figures = bench::RunInterleaved<double>(
      kRounds, {libraryPairs, rawPairs}, [](const std::vector<std::vector<double>>& f) {
        return bench::MedianSettled(bench::RoundRatios(f[0], f[1]), kWithin);
      });
  const std::vector<double> ratios = bench::RoundRatios(figures[0], figures[1]);
  const bench::Spread ratio = bench::MiddleHalf(ratios);
  const bench::Target target{bench::Target::AtMost, 1.5};
  const bench::Verdict verdict = bench::Judge(ratio, target);
  fprintf(stderr, "%5lu bytes: WriteToCom+ReadFromCom %8.1f us, raw DeviceIoControl pair %8.1f us (medians)\n",
          (unsigned long)size, bench::Quantile(figures[0], 0.5), bench::Quantile(figures[1], 0.5));
  fprintf(stderr, "             ratio %s, the median%s known to within %.0f %%; target %s: %s\n",
          bench::SpreadText(ratios).c_str(), bench::MedianSettled(ratios, kWithin) ? "" : " not", kWithin * 100,
          bench::TargetText(target).c_str(), bench::VerdictText(verdict));
  return verdict;
}

void Transfer(HANDLE com) {
  const DWORD total = 1 << 20, chunk = 4096;
  std::vector<unsigned char> out(chunk, 't');
  double start = Now();
  std::thread reader([&] {
    DWORD got = 0;
    while (got < total) got += (DWORD)ReadCom(com, chunk).size();
  });
  for (DWORD sent = 0; sent < total; sent += chunk) {
    unsigned long length = chunk;
    if (WriteToCom(kPort, &length, out.data()) != 0) break;
  }
  reader.join();
  double seconds = Now() - start;
  fprintf(stderr, "1 MiB to the COM side in 4096-byte writes: %.3f s, %.0f bytes/s\n", seconds, total / seconds);
}

}  // namespace

int main() {
  int reboot = 0;
  int result = InitDevice(&reboot);
  if (result != 0 || ManagementHandle == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "no management port (InitDevice %d): run with the driver's ports installed\n", result);
    return 1;
  }
  HANDLE com = OpenCom(kFirstCom);
  if (com == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "cannot open COM%d: %lu\n", kFirstCom, GetLastError());
    return 1;
  }
  fprintf(stderr, "management port COM%d, data through driver index %lu (COM%d); rounds of %d pairs per way\n",
          GetManageComNumber(), (unsigned long)kPort, kFirstCom, kPairsPerRound);
  const std::string loadBefore = bench::MachineLoad();
  if (!loadBefore.empty()) fprintf(stderr, "at the start: %s\n", loadBefore.c_str());
  const bench::Verdict verdict = bench::JudgeAll({ComparePairs(com, 64), ComparePairs(com, 4096)});
  Transfer(com);
  const std::string loadAfter = bench::MachineLoad();
  if (!loadAfter.empty()) fprintf(stderr, "at the end: %s\n", loadAfter.c_str());
  fprintf(stderr, "data-call target: a library pair at most 1.5 times the raw pair, both sizes: %s\n",
          bench::VerdictText(verdict));
  CloseHandle(com);
  return 0;
}
