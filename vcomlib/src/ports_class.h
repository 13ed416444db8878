// The devices of the Ports setup class, present or not, with their friendly names.
#pragma once
#include <windows.h>
#include <setupapi.h>

#include "handle_owners.h"

extern const GUID kPortsClassGuid;

// Reads a text property of a device into `buffer` of `size` bytes, always NUL-terminated.
BOOL ReadDeviceText(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, char* buffer, DWORD size);

// Owns a device information set of every Ports-class device.
class PortsClassDevices {
 public:
  PortsClassDevices();
  bool Listed() const { return set_.Valid(); }
  HDEVINFO Set() const { return set_.Get(); }

  // Visits each device in order until `visit` returns false or the list ends, at most `limit`
  // devices. A device whose friendly name (200 bytes) cannot be read is reported on the standard
  // output as "GetLastError : %u" and skipped.
  template <typename Visit>
  void ForEachFriendlyName(Visit visit, DWORD limit = 0xFFFFFFFF) {
    for (DWORD i = 0; i < limit; ++i) {
      SP_DEVINFO_DATA device = {};
      device.cbSize = sizeof(device);
      if (!SetupDiEnumDeviceInfo(Set(), i, &device)) break;
      char name[200];
      if (!ReadDeviceText(Set(), &device, SPDRP_FRIENDLYNAME, name, sizeof(name))) {
        ReportLastError();
        continue;
      }
      if (!visit(i, name, &device)) break;
    }
  }

  static void ReportLastError();

 private:
  PortsClassDevices(const PortsClassDevices&);
  PortsClassDevices& operator=(const PortsClassDevices&);
  OwnedDeviceInfoSet set_;
};
