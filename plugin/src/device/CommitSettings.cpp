/*
 * Sends a name to the device first and records it locally only on success, so a refused name
 * changes neither the entry nor the names file.
 */
#include "device/CommitSettings.h"

#include <cstring>

#include "app/PluginApp.h"
#include "device/WriteAndApply.h"
#include "zenta/setting_api.h"
#include "device/TextField.h"

namespace zenta {

void StoreDeviceName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app) {
  if (!SetZentaName(&entry, name, timeoutMs)) return;
  memcpy(entry.Name, name, sizeof(entry.Name));
  // Ends the text inside the field even when the name fills it.
  entry.Name[sizeof(entry.Name) - 1] = '\0';
  app.LoadDeviceNames();
  app.DeviceNameMap.SetAt(IdentifierOf(entry), TextOf(name));
  app.SaveDeviceNames();
}

}  // namespace zenta
