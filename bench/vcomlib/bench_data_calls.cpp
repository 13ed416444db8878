// Prints (to the standard error) the time per WriteToCom + ReadFromCom pair of 64 and of 4096
// bytes on the management port, beside a raw DeviceIoControl pair of the same sizes on the same
// handle, their ratio, and the bytes per second of a 1 MiB transfer to a port's COM side.
// It needs the driver's ports: run it in a private Wine session set up with the test fixture,
//   ZENTA_WINE_SESSION=fresh
//   ZENTA_WINE_SETUP="wine build/bin/vcomsetup.exe install build/bin/winxp/vcom.inf 4"
//   bash scripts/wine-run.sh build/bin/nimbrel_data_bench.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "driver_ports.h"
#include "management.h"
#include "nimbrel.h"

using namespace testdrv;

namespace {

const DWORD kPort = 1;  // driver index 1: COM3, never moved by InitDevice
const int kRounds = 2000;

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)f.QuadPart;
}

// Times `pair` alone; between pairs the COM side takes what was written and writes `size` bytes
// for the next read, untimed.
template <typename Pair>
double MicrosecondsPerPair(HANDLE com, DWORD size, Pair pair) {
  std::string fromCom(size, 'c');
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    WriteCom(com, fromCom);
    double start = Now();
    pair();
    total += Now() - start;
    ReadCom(com, size);
  }
  return total * 1e6 / kRounds;
}

void ComparePairs(HANDLE com, DWORD size) {
  std::vector<unsigned char> out(size, 's'), in(size);
  double library = MicrosecondsPerPair(com, size, [&] {
    unsigned long length = size;
    WriteToCom(kPort, &length, out.data());
    length = size;
    ReadFromCom(kPort, &length, in.data());
  });
  std::vector<BYTE> writeRequest = Request(kPort, std::string(size, 's'));
  std::vector<BYTE> readRequest = Request(kPort, std::string(size, '\0'));
  double raw = MicrosecondsPerPair(com, size, [&] {
    Control(ManagementHandle, IOCTL_VCOM_WRITE, writeRequest.data(), (DWORD)writeRequest.size(), nullptr, 0);
    Control(ManagementHandle, IOCTL_VCOM_READ, readRequest.data(), (DWORD)readRequest.size(), readRequest.data(),
            (DWORD)readRequest.size());
  });
  fprintf(stderr, "%5lu bytes: WriteToCom+ReadFromCom %8.1f us, raw DeviceIoControl pair %8.1f us, ratio %.2f (target <= 1.5)\n",
          (unsigned long)size, library, raw, library / raw);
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
  fprintf(stderr, "management port COM%d, data through driver index %lu (COM%d)\n", GetManageComNumber(),
          (unsigned long)kPort, kFirstCom);
  ComparePairs(com, 64);
  ComparePairs(com, 4096);
  Transfer(com);
  CloseHandle(com);
  return 0;
}
