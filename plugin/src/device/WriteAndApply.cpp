#include "device/WriteAndApply.h"

#include "app/PluginApp.h"
#include "zenta/setting_api.h"
#include "device/TextField.h"

namespace zenta {

namespace {
constexpr int kAttempts = 3;
}

CString IdentifierOf(const DeviceEntry& entry) {
  return TextOf(entry.Identifier);
}

void ReportApplied(DeviceEntry& entry, const NetSetting& sent, CPluginApp& app) {
  app.LoadDeviceNames();
  CString name;
  app.DeviceNameMap.Lookup(IdentifierOf(entry), name);
  SetText(entry.Name, name);
  entry.Result = 1;
  if (sent.UseStaticIp != 0) {
    // The whole 20-byte field, as sent.
    for (size_t i = 0; i < sizeof(entry.Address); ++i) entry.Address[i] = sent.Addr[i];
    entry.Address[sizeof(entry.Address) - 1] = '\0';
  } else {
    SetText(entry.Address, "0.0.0.0");
  }
}

bool WriteAndApply(DeviceEntry& entry, DeviceRecords& records, WriteApplyTimeouts timeouts, CPluginApp& app) {
  const ModelProfile& model = records.Model();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!SetZentaSetting(&entry, &records.Net(), model.NetCount, records.Sockets(), model.SocketCount,
                         records.Ports(), model.PortSettingCount, timeouts.set))
      continue;
    if (!ApplySetting(&entry, timeouts.apply)) {
      entry.Result = 0;
      continue;
    }
    ReportApplied(entry, records.Net(), app);
    return true;
  }
  return false;
}

}  // namespace zenta
