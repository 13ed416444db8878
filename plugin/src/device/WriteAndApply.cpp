/*
 * Sends setting records to one device, applies them, and copies the outcome into the host's entry.
 * WriteDevice picks between the two write rules, and both end in ReportApplied once an apply has
 * succeeded. The two rules differ in how they fail: WriteTwice sets Result to 0 on every failure,
 * while WriteAndApply does so only after a failed apply.
 */
#include "device/WriteAndApply.h"

#include "app/PluginApp.h"
#include "zenta/setting_api.h"
#include "device/TextField.h"

namespace zenta {

namespace {
constexpr int kAttempts = 3;

bool Write(DeviceEntry& entry, const WriteRecords& r, int timeoutMs) {
  // The record counts come from the current model, so the arrays in r must have been allocated for
  // that same model.
  const ModelProfile& model = ThisModel();
  return SetZentaSetting(&entry, r.net, model.NetCount, r.sockets, model.SocketCount, r.ports, model.PortSettingCount,
                         timeoutMs) != 0;
}

bool Apply(DeviceEntry& entry, int timeoutMs) { return ApplySetting(&entry, timeoutMs) != 0; }
}  // namespace

CString IdentifierOf(const DeviceEntry& entry) {
  return TextOf(entry.Identifier);
}

void ReportApplied(DeviceEntry& entry, const NetSetting& sent, CPluginApp& app) {
  app.LoadDeviceNames();
  // An identifier that the map lacks leaves this empty, and the empty text then goes into the
  // entry's name.
  CString name;
  app.DeviceNameMap.Lookup(IdentifierOf(entry), name);
  SetText(entry.Name, name);
  entry.Result = 1;
  if (sent.UseStaticIp != 0) {
    // The whole 20-byte field, as sent.
    for (size_t i = 0; i < sizeof(entry.Address); ++i) entry.Address[i] = sent.Addr[i];
    // The copy takes every byte without looking for a NUL, so the last one is forced to keep the
    // text inside the field.
    entry.Address[sizeof(entry.Address) - 1] = '\0';
  } else {
    SetText(entry.Address, "0.0.0.0");
  }
}

bool WriteTwice(DeviceEntry& entry, const WriteRecords& records, WriteApplyTimeouts timeouts, TwoWritesVariant variant,
                CPluginApp& app, Entry0Again again) {
  bool applied = false;
  if (Write(entry, records, timeouts.set)) {
    applied = Apply(entry, timeouts.apply);
    // Only the apply is repeated here; the records already reached the device. SingleApply skips
    // this second try.
    if (!applied && variant != TwoWritesVariant::SingleApply) applied = Apply(entry, timeouts.apply);
    // Belongs to the first write's branch only: a device that needed the second write does not
    // cause another apply of entry 0.
    if (applied && variant == TwoWritesVariant::Batch && again.entry0) Apply(*again.entry0, again.timeoutMs);
  } else if (Write(entry, records, timeouts.set)) {
    applied = Apply(entry, timeouts.apply);
  }
  if (!applied) {
    entry.Result = 0;
    return false;
  }
  ReportApplied(entry, *records.net, app);
  return true;
}

bool WriteDevice(WriteRule rule, DeviceEntry& entry, DeviceRecords& records, WriteApplyTimeouts timeouts,
                 CPluginApp& app, bool singleApply) {
  if (rule == WriteRule::ThreeAttempts) return WriteAndApply(entry, records, timeouts, app);
  return WriteTwice(entry, {&records.Net(), records.Sockets(), records.Ports()}, timeouts,
                    singleApply ? TwoWritesVariant::SingleApply : TwoWritesVariant::Standard, app);
}

bool WriteAndApply(DeviceEntry& entry, DeviceRecords& records, WriteApplyTimeouts timeouts, CPluginApp& app) {
  const WriteRecords sent = {&records.Net(), records.Sockets(), records.Ports()};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Result is left alone here, so three failed writes keep the value the entry came in with,
    // while a 0 from an earlier failed apply remains.
    if (!Write(entry, sent, timeouts.set)) continue;
    if (!Apply(entry, timeouts.apply)) {
      entry.Result = 0;
      continue;
    }
    ReportApplied(entry, records.Net(), app);
    return true;
  }
  return false;
}

}  // namespace zenta
