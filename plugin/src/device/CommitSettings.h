// What Setting1 and Setting2 do after the sheet closed with OK: store the device's name, then
// write and apply the records.
#pragma once
#include "device/DeviceRecords.h"

namespace zenta {

class CPluginApp;

// Sends `name` with SetZentaName; when the device took it, the entry's name, the names map and
// "name.dat" get it. The file is merged into the map first, so names of other devices already in
// the file survive. A failure is not reported and does not stop the write.
void StoreDeviceName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app);

// StoreDeviceName, then the write-and-apply attempts with the export's time-outs.
void CommitSettings(DeviceEntry& entry, DeviceRecords& records, const char (&name)[20],
                    const SettingTimeouts& timeouts, CPluginApp& app);

}  // namespace zenta
