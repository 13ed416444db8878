// How the older single-port lineage writes one device: at most two writes, each followed by its
// applies, instead of the three attempts of the other lineages. The profile's time-outs apply.
//
//   Standard  write; on success apply, and apply once more when that fails. When the first write
//             fails, write again and apply once. Both writes failing, or the applies after a
//             successful write failing, give Result 0.
//   SingleApply  (Setting2) write, write again when that fails; after the successful write one
//             apply. A failed apply gives 0 and no tail.
//   Batch     Standard; and when an apply after the device's first write succeeds, entry 0 is
//             applied once more (its result not looked at) before the tail.
// A success runs the tail of the shared code (names file, name, Result 1, address).
#pragma once
#include "zenta/records.h"

namespace zenta {
class CPluginApp;
}

namespace older {

enum class WriteVariant { Standard, SingleApply, Batch };

struct WriteTimeouts {
  int set;
  int apply;
  int entry0Again;  // Batch only
};

// One device's records, one of each kind.
struct SingleRecords {
  zenta::NetSetting* net;
  zenta::SocketSetting* socket;
  zenta::PortSetting* port;
};

// True when the device took the records and the tail ran. `entry0` is the batch's first entry.
bool WriteDevice(zenta::DeviceEntry& entry, const SingleRecords& records, const WriteTimeouts& timeouts,
                 WriteVariant variant, zenta::CPluginApp& app, zenta::DeviceEntry* entry0 = nullptr);

}  // namespace older
