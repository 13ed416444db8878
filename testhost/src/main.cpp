// The demo host: sets up a simulated device of the plug-in's own model in Setting.dll, loads the
// plug-in, hands it the host window and runs one operation, printing the device entry before and
// after and the device calls.
//
//   testhost.exe [--model <model>] <plug-in.dll> <operation> [identifier]
//   e.g. testhost.exe DastorQx.dll DefaultSetting
// The plug-in's file name names its model; --model names it for a plug-in of another name.
#include <cstdio>
#include <string>
#include <vector>

#include "setting_sim.h"
#include "testhost/device_model.h"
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
          "usage: testhost [--model <model>] <plug-in.dll> <operation> [identifier]\n"
          "operations: BatchSetting1 BatchSetting2 DefaultSetting QueryStatus QuicklySetting\n"
          "            SetWebPwd Setting1 Setting2\n"
          "models:     %s\n",
          testhost::ModelNames().c_str());
  return 2;
}

// The command line: the positional arguments and the --model option wherever it stands.
struct Arguments {
  std::vector<std::string> positional;
  std::string model;  // empty: the plug-in's file name names the model
};

bool ParseArguments(int argc, char** argv, Arguments* args) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--model") {
      args->positional.push_back(argv[i]);
    } else if (i + 1 < argc && argv[i + 1][0]) {
      args->model = argv[++i];
    } else {
      return false;
    }
  }
  return args->positional.size() == 2 || args->positional.size() == 3;
}

// The profile of the model to simulate; nullptr (with the reason printed) when there is none.
const zenta::ModelProfile* ModelToSimulate(const Arguments& args) {
  const std::string& plugin = args.positional[0];
  if (!args.model.empty()) {
    if (const zenta::ModelProfile* model = testhost::ProfileNamed(args.model)) return model;
    fprintf(stderr, "unknown model: %s\n", args.model.c_str());
  } else if (const zenta::ModelProfile* model = testhost::ProfileOfPlugin(plugin)) {
    return model;
  } else {
    fprintf(stderr, "%s is named after no model; name its model with --model <model>\n", plugin.c_str());
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, &args)) return Usage();
  const std::string& pluginPath = args.positional[0];
  const std::string& operationName = args.positional[1];
  testhost::Export operation;
  if (!testhost::ExportByName(operationName, &operation) ||
      (!testhost::TakesOneEntry(operation) && !testhost::TakesEntryArray(operation))) {
    fprintf(stderr, "unknown operation: %s\n", operationName.c_str());
    return Usage();
  }
  const zenta::ModelProfile* model = ModelToSimulate(args);
  if (!model) return Usage();
  const char* identifier = args.positional.size() == 3 ? args.positional[2].c_str() : "ZENTA-0001";

  SettingSim_Reset();
  SettingSimDevice device;
  if (!testhost::SimulatedDevice(*model, identifier, &device) || !SettingSim_AddDevice(&device)) {
    fprintf(stderr, "cannot set up a simulated %s device with identifier \"%s\"\n", model->Name, identifier);
    return 2;
  }
  printf(
      "Simulated device %s of %s (ports %d, connections per port %d): model %d (code %04X, \"%s\"), %d/%d/%d records\n",
      device.Identifier, model->Name, model->PortCount, model->ConnectionsPerPort, static_cast<int>(device.ModelId),
      static_cast<unsigned>(device.ModelCode), device.ModelText, device.NetCount, device.SocketCount, device.PortCount);

  std::string error;
  std::unique_ptr<testhost::Plugin> plugin = testhost::Plugin::Load(pluginPath, &error);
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
    fprintf(stderr, "%s left the stack unbalanced by %d bytes\n", operationName.c_str(), plugin->LastStackImbalance());
    return 1;
  }
  return 0;
}
