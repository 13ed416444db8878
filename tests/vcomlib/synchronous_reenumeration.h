// Windows re-enumerates the device tree synchronously (CM_REENUMERATE_SYNCHRONOUS): when the
// library's refresh after an installation returns, the new devices' ports are up. Under Wine the
// refresh does nothing (locating the root node fails), and the driver host starts a new device's
// port some time after the installation returned, late on a busy machine. While this object
// lives, the library's refresh waits, as on Windows, until every Ports device that the class
// installer named ("vcom Device (COMn)") has its driver's map value.
#pragma once
#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include <cstring>

#include "import_hook.h"
#include "ports_class.h"
#include "vcom_driver.h"

namespace testdev {

inline int CountDriverMapValues() {
  HKEY map;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, 0, KEY_READ, &map) != ERROR_SUCCESS) return 0;
  int count = 0;
  char name[256];
  DWORD length = sizeof(name);
  for (DWORD i = 0; RegEnumValueA(map, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, length = sizeof(name))
    if (!strncmp(name, VCOM_DEVICE_PREFIX, strlen(VCOM_DEVICE_PREFIX))) ++count;
  RegCloseKey(map);
  return count;
}

// Ports devices, started or not, whose friendly name the class installer gave ("vcom Device (COMn)").
inline int CountNamedDriverDevices() {
  HDEVINFO set = SetupDiGetClassDevsA(&kPortsClassGuid, nullptr, nullptr, 0);
  if (set == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
    char name[200] = {};
    if (SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_FRIENDLYNAME, nullptr, (BYTE*)name, sizeof(name) - 1,
                                          nullptr) &&
        strstr(name, VCOM_FRIENDLY_NAME_PART))
      ++count;
  }
  SetupDiDestroyDeviceInfoList(set);
  return count;
}

class SynchronousReenumeration {
 public:
  explicit SynchronousReenumeration(HMODULE library)
      : hook_(library, "setupapi.dll", "CM_Locate_DevNodeA", (void*)&LocateNode) {
    if (hook_.Installed()) original_ = hook_.Original<Fn>();
    withoutPort_ = 0;
  }
  ~SynchronousReenumeration() { withoutPort_ = 0; }
  bool Installed() const { return hook_.Installed(); }
  // `count` named devices are known to stay without their map value (a test took it away), until
  // this object goes: the next one waits for every port again.
  void ExpectDevicesWithoutPort(int count) const { withoutPort_ = count; }

 private:
  typedef CONFIGRET(WINAPI* Fn)(PDEVINST, DEVINSTID_A, ULONG);
  static constexpr int kWaitSteps = 600;  // 50 ms each: as long as a start takes on a busy machine

  // The library's re-enumeration begins by locating the root of the device tree.
  static CONFIGRET WINAPI LocateNode(PDEVINST node, DEVINSTID_A id, ULONG flags) {
    if (!id)
      for (int i = 0; i < kWaitSteps && CountDriverMapValues() + withoutPort_ < CountNamedDriverDevices(); ++i)
        Sleep(50);
    return original_(node, id, flags);
  }

  static inline Fn original_ = nullptr;
  static inline int withoutPort_ = 0;
  testhook::ImportHook hook_;
};

}  // namespace testdev
