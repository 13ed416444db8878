// Removal of the virtual ports: their serial device map values and devices, one port, all of them,
// or every COM port device that is not a built-in serial or parallel port. A removal that selected
// something it could not remove (a device, a map value, the map itself) reports failure.
#include <windows.h>
#include <setupapi.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dos_names.h"
#include "handle_owners.h"
#include "myregkey.h"
#include "nimbrel.h"
#include "osversion.h"
#include "ports_class.h"
#include "vcom_driver.h"
#include "text_search.h"

extern "C" BOOL SetPropertyChangeParams(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD state);
extern "C" BOOL PurgeDeviceMapValues(HKEY key, const char* prefix);
extern "C" void RemoveWin9xVirtualPortKeys(void);

namespace {

const int kVirtualPortIndexes = 256;
const int kWin9xKeyIndexes = 127;
const DWORD kMaxValueNameChars = 16383;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when a device name carries "COM" + number as a port name: digits right after the first
// "COM", then only spaces up to the end, a ")" or another non-letter.
bool NameLooksLikeComPort(const char* name) {
  const char* com = FindNoCase(name, "COM");
  if (!com || !IsDigit(com[3])) return false;
  const char* p = com + 3;
  while (IsDigit(*p) || *p == ' ') ++p;
  return !IsLetter(*p);
}

bool IsBuiltInPortService(HDEVINFO set, SP_DEVINFO_DATA* device) {
  char service[200];
  if (!ReadDeviceText(set, device, SPDRP_SERVICE, service, sizeof(service))) return false;
  return !lstrcmpiA(service, "ParPort") || !lstrcmpiA(service, "Serial");
}

// The class installer's remove function alone; false when it did not remove the device.
bool RemoveDevice(HDEVINFO set, SP_DEVINFO_DATA* device) {
  return SetupDiCallClassInstaller(DIF_REMOVE, set, device) != FALSE;
}

// The DOS name of a virtual port device ("PortName") and its own device object, as the rename
// that defined the name recorded it; each empty when the device has none.
struct PortDosName {
  char name[20];
  char ownTarget[300];
};

PortDosName ReadPortDosName(HDEVINFO set, SP_DEVINFO_DATA* device) {
  PortDosName port = {};
  OwnedKey key(SetupDiOpenDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ));
  if (!key) return port;
  if (QueryRegText(key.Get(), "PortName", port.name, sizeof(port.name)) != ERROR_SUCCESS) port.name[0] = '\0';
  if (QueryRegText(key.Get(), kPortNameTargetValue, port.ownTarget, sizeof(port.ownTarget)) != ERROR_SUCCESS)
    port.ownTarget[0] = '\0';
  return port;
}

bool LeadsTo(const std::vector<std::string>& targets, const char* target) {
  return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// A rename defines the port's new DOS name itself, and such a name lasts until it is removed,
// while the driver deletes at removal only the name it made when the port started. So the
// removed port's definitions of its name that lead to its own device object are undefined here,
// and only those: another port may hold the same name (a number given twice), and Windows stacks
// the definitions of a name. The loop ends when an undefine changes nothing.
void UndefineOwnDosName(const PortDosName& port) {
  if (!port.name[0] || !port.ownTarget[0]) return;
  std::vector<std::string> targets = DosDeviceTargets(port.name);
  while (LeadsTo(targets, port.ownTarget)) {
    if (!DefineDosDeviceA(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE | DDD_RAW_TARGET_PATH, port.name,
                          port.ownTarget))
      return;
    std::vector<std::string> now = DosDeviceTargets(port.name);
    if (now == targets) return;
    targets = now;
  }
}

// Removes a virtual port device and its own DOS name; false when the device stays.
bool RemoveVirtualPortDevice(HDEVINFO set, SP_DEVINFO_DATA* device) {
  PortDosName port = ReadPortDosName(set, device);
  if (!RemoveDevice(set, device)) return false;
  UndefineOwnDosName(port);
  return true;
}

// Stops the device, removes it, drops it from the list and deletes its registry keys; false when
// the class installer did not remove it.
bool RemoveDeviceFully(HDEVINFO set, SP_DEVINFO_DATA* device) {
  SetPropertyChangeParams(set, device, DICS_STOP);
  bool removed = RemoveDevice(set, device);
  SetupDiDeleteDeviceInfo(set, device);
  SetupDiDeleteDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_BOTH);
  return removed;
}

bool IsPortsClassDevice(SP_DEVINFO_DATA* device) {
  char className[64];
  return SetupDiClassNameFromGuidA(&device->ClassGuid, className, sizeof(className), NULL) &&
         !strcmp(className, "Ports");
}

// True for a map value name of the driver's ports: `prefix` (case-insensitive) followed by the
// end of the name, a space or a decimal digit. `length` is the name's length.
bool IsDriverValueName(const char* name, DWORD length, const char* prefix) {
  size_t prefixLength = strlen(prefix);
  if (length < prefixLength || _strnicmp(name, prefix, prefixLength)) return false;
  char end = name[prefixLength];
  return end == '\0' || end == ' ' || IsDigit(end);
}

// True when the key holds a value that IsDriverValueName selects.
bool HasDriverValues(HKEY key, const char* prefix) {
  std::vector<char> name(kMaxValueNameChars + 1);
  for (DWORD i = 0;; ++i) {
    DWORD length = (DWORD)name.size();
    LONG rc = RegEnumValueA(key, i, &name[0], &length, NULL, NULL, NULL, NULL);
    if (rc == ERROR_MORE_DATA) continue;  // a name too long to be the driver's
    if (rc != ERROR_SUCCESS) return false;
    if (IsDriverValueName(&name[0], length, prefix)) return true;
  }
}

// Deletes the serial device map value of the virtual port that carries COM `which`; false when
// there is one that could not be deleted.
bool DeleteMapValueOfPort(CMyRegKey& map, int which) {
  for (int i = 0; i < kVirtualPortIndexes; ++i) {
    if (GetComNumFromVirtualComIndex(i) != which) continue;
    char name[40];
    snprintf(name, sizeof(name), VCOM_DEVICE_PREFIX "%d", i);
    char data[10];
    DWORD size = sizeof(data);
    if (map.QueryValue(name, data, &size) != ERROR_SUCCESS) return true;
    return map.DeleteValue(name) == ERROR_SUCCESS;
  }
  return true;
}

// Deletes the selected ports' serial device map values; false when one of them stays. A map that
// does not open holds nothing to delete.
bool CleanSerialDeviceMap(int which) {
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY) != ERROR_SUCCESS) return true;
  if (which != 0 && which != -1) return DeleteMapValueOfPort(map, which);
  CMyRegKey full;
  if (full.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_ALL_ACCESS) == ERROR_SUCCESS)
    return PurgeDeviceMapValues(full.Handle(), VCOM_DEVICE_PREFIX) != FALSE;
  // Without the right to change the map (no administrator rights) the driver's values stay.
  return !HasDriverValues(map.Handle(), VCOM_DEVICE_PREFIX);
}

// Removes one listed device when the selection asks for it; false when a selected device could
// not be removed.
bool RemoveIfSelected(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD index, int which) {
  char name[200];
  if (!ReadDeviceText(set, device, SPDRP_FRIENDLYNAME, name, sizeof(name))) {
    DWORD error = GetLastError();
    bool removed = which != -1 || !IsPortsClassDevice(device) || RemoveDeviceFully(set, device);
    printf("GetLastError : %u \n", (unsigned)error);
    fflush(stdout);
    return removed;
  }
  printf("SetupDiEnumDeviceInfo : DeviceInfo[%d] = %s\n", (int)index, name);
  fflush(stdout);
  if (which != 0 && which != -1 && !NameCarriesComNumber(name, which, false)) return true;
  if (FindNoCase(name, VCOM_FRIENDLY_NAME_PART)) return RemoveVirtualPortDevice(set, device);
  if (which != -1 || !NameLooksLikeComPort(name) || IsBuiltInPortService(set, device)) return true;
  return RemoveDeviceFully(set, device);
}

// True when the list still holds `device` at `index`, i.e. it was not deleted from the list.
bool StillListedAt(HDEVINFO set, DWORD index, const SP_DEVINFO_DATA& device) {
  SP_DEVINFO_DATA now = {};
  now.cbSize = sizeof(now);
  return SetupDiEnumDeviceInfo(set, index, &now) && now.DevInst == device.DevInst;
}

}  // namespace

extern "C" BOOL SetPropertyChangeParams(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD state) {
  SP_PROPCHANGE_PARAMS params = {};
  params.ClassInstallHeader.cbSize = sizeof(SP_CLASSINSTALL_HEADER);
  params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
  params.StateChange = state;
  params.Scope = state == DICS_START || state == DICS_STOP ? DICS_FLAG_CONFIGSPECIFIC : DICS_FLAG_GLOBAL;
  params.HwProfile = 0;
  return SetupDiSetClassInstallParamsA(set, device, &params.ClassInstallHeader, sizeof(params));
}

extern "C" BOOL PurgeDeviceMapValues(HKEY key, const char* prefix) {
  DWORD count = 0;
  if (RegQueryInfoKeyA(key, NULL, NULL, NULL, NULL, NULL, NULL, &count, NULL, NULL, NULL, NULL) != ERROR_SUCCESS ||
      count == 0)
    return TRUE;
  printf("\nNumber of values: %d\n", (int)count);
  BOOL allDeleted = TRUE;
  // The walk's own buffer: several walks may run at once in one process.
  std::vector<char> buffer(kMaxValueNameChars + 1);
  char* name = &buffer[0];
  for (DWORD i = 0; i < count;) {
    DWORD length = (DWORD)buffer.size();
    if (RegEnumValueA(key, i, name, &length, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) {
      ++i;
      continue;
    }
    printf("(%d) %s\n", (int)i + 1, name);
    if (IsDriverValueName(name, length, prefix)) {
      if (RegDeleteValueA(key, name) == ERROR_SUCCESS) continue;  // the later values moved down: same index again
      allDeleted = FALSE;
    }
    ++i;
  }
  fflush(stdout);
  return allDeleted;
}

extern "C" void RemoveWin9xVirtualPortKeys(void) {
  for (int i = 0; i < kWin9xKeyIndexes; ++i) {
    char path[64];
    snprintf(path, sizeof(path), WIN9X_PORT_KEY_FORMAT, i);
    if (CMyRegKey().Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) break;  // the key closes at once
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
  }
}

extern "C" int UninstallVirtualCom(int which) {
  if (IsWindows9x()) return 0;
  bool allRemoved = CleanSerialDeviceMap(which);
  OwnedDeviceInfoSet devices(SetupDiGetClassDevsA(NULL, NULL, NULL, DIGCF_ALLCLASSES));
  if (!devices) return 0;
  HDEVINFO set = devices.Get();
  for (DWORD i = 0;;) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiEnumDeviceInfo(set, i, &device)) break;
    if (!RemoveIfSelected(set, &device, i, which)) allRemoved = false;
    // A device deleted from the list hands its index to the next one: do not skip that one.
    if (StillListedAt(set, i, device)) ++i;
  }
  return allRemoved ? 1 : 0;
}

// NT family: what the removal of every virtual port reported, so that a removal that left ports
// behind is not reported as done. Windows 9x: 1 once the keys are deleted.
extern "C" int UninstallVirtualComDriver(void) {
  if (!IsWindows9x()) return UninstallVirtualCom(0);
  RemoveWin9xVirtualPortKeys();
  return 1;
}

extern "C" int WINAPI UninstallDriver(void) { return UninstallVirtualComDriver(); }
