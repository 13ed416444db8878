// Removal of the virtual ports: their serial device map values and devices, one port, all of them,
// or every COM port device that is not a built-in serial or parallel port.
#include <windows.h>
#include <setupapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "myregkey.h"
#include "nimbrel.h"
#include "osversion.h"
#include "ports_class.h"
#include "serial_map.h"
#include "text_search.h"

extern "C" BOOL SetPropertyChangeParams(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD state);
extern "C" void PurgeDeviceMapValues(HKEY key, const char* prefix);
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

// Stops the device, removes it, drops it from the list and deletes its registry keys.
void RemoveDeviceFully(HDEVINFO set, SP_DEVINFO_DATA* device) {
  SetPropertyChangeParams(set, device, DICS_STOP);
  SetupDiCallClassInstaller(DIF_REMOVE, set, device);
  SetupDiDeleteDeviceInfo(set, device);
  SetupDiDeleteDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_BOTH);
}

bool IsPortsClassDevice(SP_DEVINFO_DATA* device) {
  char className[64];
  return SetupDiClassNameFromGuidA(&device->ClassGuid, className, sizeof(className), NULL) &&
         !strcmp(className, "Ports");
}

// Deletes the serial device map value of the virtual port that carries COM `which`.
void DeleteMapValueOfPort(CMyRegKey& map, int which) {
  for (int i = 0; i < kVirtualPortIndexes; ++i) {
    if (GetComNumFromVirtualComIndex(i) != which) continue;
    char name[40];
    snprintf(name, sizeof(name), VCOM_DEVICE_PREFIX "%d", i);
    char data[10];
    DWORD size = sizeof(data);
    if (map.QueryValue(name, data, &size) == ERROR_SUCCESS) map.DeleteValue(name);
    return;
  }
}

void CleanSerialDeviceMap(int which) {
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY) != ERROR_SUCCESS) return;
  if (which == 0 || which == -1) {
    CMyRegKey full;
    if (full.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_ALL_ACCESS) == ERROR_SUCCESS)
      PurgeDeviceMapValues(full.Handle(), VCOM_DEVICE_PREFIX);
  } else {
    DeleteMapValueOfPort(map, which);
  }
}

// Removes one listed device when the selection asks for it.
void RemoveIfSelected(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD index, int which) {
  char name[200];
  if (!ReadDeviceText(set, device, SPDRP_FRIENDLYNAME, name, sizeof(name))) {
    DWORD error = GetLastError();
    if (which == -1 && IsPortsClassDevice(device)) RemoveDeviceFully(set, device);
    printf("GetLastError : %u \n", (unsigned)error);
    fflush(stdout);
    return;
  }
  printf("SetupDiEnumDeviceInfo : DeviceInfo[%d] = %s\n", (int)index, name);
  fflush(stdout);
  if (which != 0 && which != -1 && !NameCarriesComNumber(name, which, false)) return;
  if (FindNoCase(name, VCOM_FRIENDLY_NAME_PART)) {
    SetupDiCallClassInstaller(DIF_REMOVE, set, device);
    return;
  }
  if (which != -1 || !NameLooksLikeComPort(name) || IsBuiltInPortService(set, device)) return;
  RemoveDeviceFully(set, device);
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

extern "C" void PurgeDeviceMapValues(HKEY key, const char* prefix) {
  DWORD count = 0;
  if (RegQueryInfoKeyA(key, NULL, NULL, NULL, NULL, NULL, NULL, &count, NULL, NULL, NULL, NULL) != ERROR_SUCCESS ||
      count == 0)
    return;
  printf("\nNumber of values: %d\n", (int)count);
  size_t prefixLength = strlen(prefix);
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
    char end = length >= prefixLength ? name[prefixLength] : 'x';
    if (length >= prefixLength && !_strnicmp(name, prefix, prefixLength) && (end == '\0' || end == ' ' || IsDigit(end)) &&
        RegDeleteValueA(key, name) == ERROR_SUCCESS)
      continue;  // the later values moved down: read the same index again
    ++i;
  }
  fflush(stdout);
}

extern "C" void RemoveWin9xVirtualPortKeys(void) {
  for (int i = 0; i < kWin9xKeyIndexes; ++i) {
    char path[64];
    snprintf(path, sizeof(path), WIN9X_PORT_KEY_FORMAT, i);
    CMyRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) break;
    key.Close();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
  }
}

extern "C" int UninstallVirtualCom(int which) {
  if (IsWindows9x()) return 0;
  CleanSerialDeviceMap(which);
  HDEVINFO set = SetupDiGetClassDevsA(NULL, NULL, NULL, DIGCF_ALLCLASSES);
  if (set == INVALID_HANDLE_VALUE) return 0;
  for (DWORD i = 0;;) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiEnumDeviceInfo(set, i, &device)) break;
    RemoveIfSelected(set, &device, i, which);
    // A device deleted from the list hands its index to the next one: do not skip that one.
    if (StillListedAt(set, i, device)) ++i;
  }
  SetupDiDestroyDeviceInfoList(set);
  return 1;
}

extern "C" int UninstallVirtualComDriver(void) {
  if (IsWindows9x())
    RemoveWin9xVirtualPortKeys();
  else
    UninstallVirtualCom(0);
  return 1;
}

extern "C" int WINAPI UninstallDriver(void) { return UninstallVirtualComDriver(); }
