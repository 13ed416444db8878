// Where Setting1 and Setting2 send the name the settings sheet edited, after OK and before the
// write (the lineages whose device takes a name).
#pragma once
#include "device/DeviceRecords.h"

namespace zenta {

class CPluginApp;

// Sends `name` with SetZentaName; when the device took it, the entry's name, the names map and
// "name.dat" get it. The file is merged into the map first, so names of other devices already in
// the file survive. A failure is not reported and does not stop the write.
void StoreDeviceName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app);

}  // namespace zenta
