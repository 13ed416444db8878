// The demo host: sets up a simulated device in Setting.dll, loads a plug-in, hands it the host
// window and runs one operation, printing the device entry before and after and the device calls.
//
//   testhost.exe <plug-in.dll> <operation> [identifier]
//   e.g. testhost.exe AmbrelQx.dll DefaultSetting
#include <cstdio>
#include <string>

#include "setting_sim.h"
#include "testhost/host_window.h"
#include "testhost/plugin.h"

namespace {

constexpr int32_t kHostResult = 99;  // what the host puts in Result; an export that keeps it leaves 99

std::string Shown(const char* field, size_t width) {
  std::string out = "\"";
  for (size_t i = 0; i < width && field[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    char hex[8];
    snprintf(hex, sizeof hex, "\\x%02X", c);
    out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
  }
  return out + "\"";
}

void PrintEntry(const char* label, const zenta::DeviceEntry& e) {
  printf("%-7s Identifier %s  Address %s  Name %s  Result %d\n", label,
         Shown(e.Identifier, sizeof e.Identifier).c_str(), Shown(e.Address, sizeof e.Address).c_str(),
         Shown(e.Name, sizeof e.Name).c_str(), static_cast<int>(e.Result));
}

void PrintDeviceCalls() {
  const int n = SettingSim_LogCount();
  printf("Device library calls: %d\n", n);
  for (int i = 0; i < n; ++i) {
    SettingSimLogEntry e;
    if (!SettingSim_GetLogEntry(i, &e)) continue;
    printf("  %2d. %-17s", i + 1, SettingSim_CallName(e.Call));
    if (e.Identifier[0]) printf(" device %s", e.Identifier);
    if (e.ModelId >= 0) printf(" model %d", static_cast<int>(e.ModelId));
    if (e.NetCount >= 0) printf(" records %d/%d/%d", e.NetCount, e.SocketCount, e.PortCount);
    if (e.TimeoutMs >= 0) printf(" timeout %d ms", e.TimeoutMs);
    printf(" -> %s\n", e.Returned ? "ok" : "failed");
  }
}

int Usage() {
  fprintf(stderr,
          "usage: testhost <plug-in.dll> <operation> [identifier]\n"
          "operations: BatchSetting1 BatchSetting2 DefaultSetting QueryStatus QuicklySetting\n"
          "            SetWebPwd Setting1 Setting2\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  testhost::Export operation;
  if (!testhost::ExportByName(argv[2], &operation) ||
      (!testhost::TakesOneEntry(operation) && !testhost::TakesEntryArray(operation))) {
    fprintf(stderr, "unknown operation: %s\n", argv[2]);
    return Usage();
  }
  const char* identifier = argc == 4 ? argv[3] : "ZENTA-0001";

  SettingSim_Reset();
  SettingSimDevice device;
  SettingSim_DefaultDevice(&device, identifier);
  if (!SettingSim_AddDevice(&device)) {
    fprintf(stderr, "cannot set up a simulated device with identifier \"%s\"\n", identifier);
    return 2;
  }
  printf("Simulated device %s: model %d (code %04X, \"%s\"), %d/%d/%d records\n", device.Identifier,
         static_cast<int>(device.ModelId), static_cast<unsigned>(device.ModelCode), device.ModelText, device.NetCount,
         device.SocketCount, device.PortCount);

  std::string error;
  std::unique_ptr<testhost::Plugin> plugin = testhost::Plugin::Load(argv[1], &error);
  if (!plugin) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  testhost::HostWindow window;
  if (!plugin->SetParentWnd(window.WindowObject())) {
    fprintf(stderr, "SetParentWnd left the stack unbalanced by %d bytes\n", plugin->LastStackImbalance());
    return 1;
  }

  zenta::DeviceEntry entry = {};
  zenta::SetText(entry.Identifier, identifier);
  entry.Result = kHostResult;
  PrintEntry("before:", entry);
  const bool balanced =
      testhost::TakesEntryArray(operation) ? plugin->CallBatch(operation, &entry, 1) : plugin->Call(operation, &entry);
  PrintEntry("after:", entry);
  PrintDeviceCalls();
  if (!balanced) {
    fprintf(stderr, "%s left the stack unbalanced by %d bytes\n", argv[2], plugin->LastStackImbalance());
    return 1;
  }
  return 0;
}
