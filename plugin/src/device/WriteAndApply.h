// The write-and-apply attempts shared by the operation exports, and the tail that reports a
// successful apply back into the host's entry.
#pragma once
#include "classlib/strings.h"
#include "device/DeviceRecords.h"

namespace zenta {

class CPluginApp;

struct WriteApplyTimeouts {
  int set;
  int apply;
};

// Up to three attempts of SetZentaSetting then ApplySetting. A failed write leaves Result as it
// is; a failed apply sets it to 0. After a successful apply the tail runs and true is returned.
bool WriteAndApply(DeviceEntry& entry, DeviceRecords& records, WriteApplyTimeouts timeouts, CPluginApp& app);

// After a successful apply: reload the names file, take the entry's name from the map, Result 1,
// Address from the sent network record ("0.0.0.0" when the device obtains its address itself).
void ReportApplied(DeviceEntry& entry, const NetSetting& sent, CPluginApp& app);

// The entry's identifier as text (never reads past its field).
CString IdentifierOf(const DeviceEntry& entry);

}  // namespace zenta
