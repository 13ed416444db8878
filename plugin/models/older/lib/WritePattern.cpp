/*
 * Sends one device's three records and then has the device apply them, each step depending on the
 * result of the one before; the tail that reports success is reached from one place, after an
 * apply that worked.
 */
#include "WritePattern.h"

#include "device/WriteAndApply.h"
#include "zenta/setting_api.h"

namespace older {

namespace {
bool Write(zenta::DeviceEntry& entry, const SingleRecords& r, int timeout) {
  return SetZentaSetting(&entry, r.net, 1, r.socket, 1, r.port, 1, timeout) != 0;
}
bool Apply(zenta::DeviceEntry& entry, int timeout) { return ApplySetting(&entry, timeout) != 0; }
}  // namespace

bool WriteDevice(zenta::DeviceEntry& entry, const SingleRecords& records, const WriteTimeouts& timeouts,
                 WriteVariant variant, zenta::CPluginApp& app, zenta::DeviceEntry* entry0) {
  bool applied = false;
  if (Write(entry, records, timeouts.set)) {
    applied = Apply(entry, timeouts.apply);
    if (!applied && variant != WriteVariant::SingleApply) applied = Apply(entry, timeouts.apply);
    if (applied && variant == WriteVariant::Batch && entry0) Apply(*entry0, timeouts.entry0Again);
  } else if (Write(entry, records, timeouts.set)) {
    // This path has already used up its second write, so the apply is not repeated and entry 0 is
    // not touched, even for a batch.
    applied = Apply(entry, timeouts.apply);
  }
  if (!applied) {
    entry.Result = 0;
    return false;
  }
  zenta::ReportApplied(entry, *records.net, app);
  return true;
}

}  // namespace older
