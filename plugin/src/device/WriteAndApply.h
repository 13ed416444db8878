// The two write rules of the operation exports, and the tail that reports a successful apply back
// into the host's entry:
//   three attempts  up to three writes, each followed by one apply (every lineage but the older
//                   single-port one);
//   two writes      at most two writes, each followed by its applies (the older single-port
//                   lineage), in three variants for its exports.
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

// The two-writes rule:
//   Standard     write; on success apply, and apply once more when that fails. When the first
//                write fails, write again and apply once. Both writes failing, or the applies
//                after a successful write failing, give Result 0.
//   SingleApply  (Setting2) write, write again when that fails; after the successful write one
//                apply. A failed apply gives 0 and no tail.
//   Batch        Standard; and when an apply after the device's first write succeeds, entry 0 is
//                applied once more (its result not looked at) before the tail.
enum class TwoWritesVariant { Standard, SingleApply, Batch };

// What one write sends: a network record and the model's socket and port records.
struct WriteRecords {
  NetSetting* net;
  SocketSetting* sockets;
  PortSetting* ports;
};

// Another apply of the batch's first entry after a device's apply (the Batch variant).
struct Entry0Again {
  DeviceEntry* entry0 = nullptr;
  int timeoutMs = 0;
};

// The write rule of a lineage's operations.
enum class WriteRule { ThreeAttempts, TwoWrites };

// One device's records by `rule`: the three attempts, or the two writes in their Standard variant
// (SingleApply where `singleApply`, the Setting2 export's).
bool WriteDevice(WriteRule rule, DeviceEntry& entry, DeviceRecords& records, WriteApplyTimeouts timeouts,
                 CPluginApp& app, bool singleApply = false);

// True when the device took the records and the tail ran.
bool WriteTwice(DeviceEntry& entry, const WriteRecords& records, WriteApplyTimeouts timeouts, TwoWritesVariant variant,
                CPluginApp& app, Entry0Again again = {});

}  // namespace zenta
