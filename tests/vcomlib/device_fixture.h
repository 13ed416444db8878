// Ports-class devices, serial device map values and database bits set up for a test.
#pragma once
#include <windows.h>
#include <setupapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "portdb.h"
#include "ports_class.h"
#include "registry_fixture.h"
#include "vcom_driver.h"

namespace testdev {

// A device of the Ports class known only to the registry (no driver behind it).
struct PortDevice {
  std::string friendlyName;  // empty: none
  std::string portName;      // the device parameter "PortName"; empty: none
  std::string description;   // empty: none
  std::string service;       // empty: none
};

inline bool AddPortDevice(const PortDevice& port) {
  HDEVINFO set = SetupDiCreateDeviceInfoList(&kPortsClassGuid, nullptr);
  if (set == INVALID_HANDLE_VALUE) return false;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  bool ok = SetupDiCreateDeviceInfoA(set, "PORTS", &kPortsClassGuid, nullptr, nullptr,
                                     DICD_GENERATE_ID, &device) &&
            SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr);
  auto setText = [&](DWORD property, const std::string& text) {
    if (ok && !text.empty())
      ok = SetupDiSetDeviceRegistryPropertyA(set, &device, property, (const BYTE*)text.c_str(),
                                             (DWORD)text.size() + 1);
  };
  setText(SPDRP_FRIENDLYNAME, port.friendlyName);
  setText(SPDRP_DEVICEDESC, port.description);
  setText(SPDRP_SERVICE, port.service);
  if (ok && !port.portName.empty()) {
    HKEY key = SetupDiCreateDevRegKeyA(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, nullptr, nullptr);
    ok = key != INVALID_HANDLE_VALUE &&
         RegSetValueExA(key, "PortName", 0, REG_SZ, (const BYTE*)port.portName.c_str(),
                        (DWORD)port.portName.size() + 1) == ERROR_SUCCESS;
    if (key != INVALID_HANDLE_VALUE) RegCloseKey(key);
  }
  SetupDiDestroyDeviceInfoList(set);
  return ok;
}

// Friendly names of every Ports-class device, in enumeration order.
inline std::vector<std::string> FriendlyNames() {
  std::vector<std::string> names;
  PortsClassDevices devices;
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA*) {
    names.push_back(name);
    return true;
  });
  return names;
}

inline int CountNamesContaining(const char* part) {
  std::vector<std::string> names = FriendlyNames();
  return (int)std::count_if(names.begin(), names.end(),
                            [&](const std::string& name) { return name.find(part) != std::string::npos; });
}

// Every device of a setup class, present or not, with or without a friendly name.
inline int CountClassDevices(const GUID& setupClass = kPortsClassGuid) {
  HDEVINFO set = SetupDiGetClassDevsA(&setupClass, nullptr, nullptr, 0);
  if (set == INVALID_HANDLE_VALUE) return -1;
  int devices = 0;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  while (SetupDiEnumDeviceInfo(set, (DWORD)devices, &device)) ++devices;
  SetupDiDestroyDeviceInfoList(set);
  return devices;
}

// Runs `use(key)` on the device parameters key of the Ports-class device whose friendly name is
// `friendlyName`, opened with `access`; false when there is no such device or key.
template <typename Use>
bool WithPortKeyOf(const std::string& friendlyName, REGSAM access, Use use) {
  bool opened = false;
  PortsClassDevices devices;
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA* device) {
    if (friendlyName != name) return true;
    HKEY key = SetupDiOpenDevRegKey(devices.Set(), device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, access);
    if (key != INVALID_HANDLE_VALUE) {
      opened = true;
      use(key);
      RegCloseKey(key);
    }
    return false;
  });
  return opened;
}

// "PortName" of the Ports-class device whose friendly name is `friendlyName`.
inline std::string PortNameOf(const std::string& friendlyName) {
  std::string result;
  WithPortKeyOf(friendlyName, KEY_READ, [&](HKEY key) {
    char text[64] = {};
    DWORD size = sizeof(text) - 1;
    if (RegQueryValueExA(key, "PortName", nullptr, nullptr, (BYTE*)text, &size) == ERROR_SUCCESS) result = text;
  });
  return result;
}

// Sets that "PortName", as the device manager does when a user picks a number for the port.
inline bool SetPortNameOf(const std::string& friendlyName, const char* portName) {
  bool done = false;
  WithPortKeyOf(friendlyName, KEY_SET_VALUE, [&](HKEY key) {
    done = RegSetValueExA(key, "PortName", 0, REG_SZ, (const BYTE*)portName, (DWORD)strlen(portName) + 1) ==
           ERROR_SUCCESS;
  });
  return done;
}

inline void RemoveAllPortDevices() {
  HDEVINFO set = SetupDiGetClassDevsA(&kPortsClassGuid, nullptr, nullptr, 0);
  if (set == INVALID_HANDLE_VALUE) return;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) SetupDiRemoveDevice(set, &device);
  SetupDiDestroyDeviceInfoList(set);
}

inline void ClearSerialMap() {
  HKEY map;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, 0, KEY_ALL_ACCESS, &map) != ERROR_SUCCESS)
    return;
  char name[256];
  DWORD length = sizeof(name);
  while (RegEnumValueA(map, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    RegDeleteValueA(map, name);
    length = sizeof(name);
  }
  RegCloseKey(map);
}

inline bool SetMapValue(const std::string& name, const std::string& data) {
  return testreg::WriteText(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, name.c_str(), data,
                            REG_OPTION_VOLATILE);
}

inline std::string MapValue(const std::string& name) {
  std::vector<BYTE> data = testreg::ReadValue(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, name.c_str());
  return std::string(data.begin(), std::find(data.begin(), data.end(), 0));
}

// Replaces the database with one of 256 ports in which exactly `taken` are set.
inline void SetDatabase(const std::vector<int>& taken) {
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey);
  std::vector<BYTE> bits(32, 0);
  for (int n : taken) bits[(n - 1) / 8] |= (BYTE)(1 << ((n - 1) % 8));
  testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue, REG_BINARY, bits.data(), 32);
}

inline bool DatabaseHas(int n) {
  std::vector<BYTE> bits = testreg::ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue);
  return (size_t)(n - 1) / 8 < bits.size() && ((bits[(n - 1) / 8] >> ((n - 1) % 8)) & 1);
}

// A clean survey state: no Ports devices, an empty serial device map, a free database.
inline void ResetPortState() {
  RemoveAllPortDevices();
  ClearSerialMap();
  SetDatabase({});
}

}  // namespace testdev
