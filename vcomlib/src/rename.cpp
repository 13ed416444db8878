// Moving a virtual port of the driver from one COM number to another: DOS device name, serial
// device map, database, friendly name, profile entry and "PortName".
#include <cstdio>
#include <cstring>

#include "dos_names.h"
#include "handle_owners.h"
#include "myregkey.h"
#include "nimbrel.h"
#include "osversion.h"
#include "portdb.h"
#include "ports_class.h"
#include "profile_ports.h"
#include "vcom_driver.h"
#include "text_search.h"

namespace {

const unsigned long kNewNumberTaken = 50000;
const unsigned long kOldPortInUse = 50001;
const unsigned long kDosNameNotMoved = 50002;
const int kMaxDevices = 256;

// The handles are borrowed from their owners in RenameVirtualPortDevice.
struct PortRenameContext {
  // Only compared with newNumber; the number released in the database comes from oldPortName
  // instead.
  unsigned long oldNumber;
  unsigned long newNumber;
  char oldPortName[20];
  char newPortName[20];
  HKEY deviceKey;
  // PORTDB_INVALID means no database: RenamePort then skips both the check and the claim.
  HPORTDB db;
  HDEVINFO deviceSet;
  SP_DEVINFO_DATA* device;
};

// 0 when the new number is free in the database, 50000 when it is taken, or the error of the
// read: a database that cannot be read must not pass for one in which the number is free.
unsigned long CheckNewNumberFree(HPORTDB db, unsigned long n) {
  BYTE head[kPortDbHeadBytes];
  LONG read = PortDbReadHead(db, head);
  if (read != ERROR_SUCCESS) return (unsigned long)read;
  return PortDbHeadHas(head, n) ? kNewNumberTaken : ERROR_SUCCESS;
}

// Moves the DOS device name to the target of its most recent definition, which `target`
// receives; on failure the old name is defined again as it was.
bool MoveDosDevice(const char* oldName, const char* newName, std::string* target) {
  std::vector<std::string> targets = DosDeviceTargets(oldName);
  if (targets.empty()) return false;
  *target = targets[0];
  bool removed = DefineDosDeviceA(DDD_REMOVE_DEFINITION, oldName, NULL) != FALSE;
  if (DefineDosDeviceA(DDD_RAW_TARGET_PATH, newName, target->c_str())) return true;
  if (removed) DefineDosDeviceA(DDD_RAW_TARGET_PATH, oldName, target->c_str());
  return false;
}

// The value name is the device and its data the port name, so only the data changes:
// \Device\vcomDevice3 goes from COM5 to COM7. The first match ends the walk; without a match, or
// if the map does not open, nothing happens.
void RenameSerialMapEntry(const char* oldName, const char* newName) {
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_ALL_ACCESS) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    char name[300];
    char data[300] = {};
    // One byte less than the zero-filled buffer, so that strcmp finds a terminator even in data
    // stored without one.
    DWORD nameLength = sizeof(name), dataLength = sizeof(data) - 1, type = 0;
    LONG rc = RegEnumValueA(map.Handle(), i, name, &nameLength, NULL, &type, (BYTE*)data, &dataLength);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    if (type == REG_SZ && !strcmp(data, oldName)) {
      RegSetValueExA(map.Handle(), name, 0, REG_SZ, (const BYTE*)newName, (DWORD)strlen(newName) + 1);
      break;
    }
  }
}

// ChangeComNumber finds its device by friendly name, so the new number has to appear here for a
// later rename to work. A description of "vcom Device" and COM7 give "vcom Device (COM7)".
void SetFriendlyName(PortRenameContext& c) {
  char description[256];
  char friendly[300];
  if (ReadDeviceText(c.deviceSet, c.device, SPDRP_DEVICEDESC, description, sizeof(description)))
    snprintf(friendly, sizeof(friendly), "%s (%s)", description, c.newPortName);
  else
    snprintf(friendly, sizeof(friendly), "%s", c.newPortName);
  SetupDiSetDeviceRegistryPropertyA(c.deviceSet, c.device, SPDRP_FRIENDLYNAME, (const BYTE*)friendly,
                                    (DWORD)strlen(friendly) + 1);
}

void MarkPropertiesChanged(PortRenameContext& c) {
  SP_DEVINSTALL_PARAMS_A params = {};
  params.cbSize = sizeof(params);
  if (!SetupDiGetDeviceInstallParamsA(c.deviceSet, c.device, &params)) return;
  params.Flags |= DI_PROPERTIES_CHANGE;
  SetupDiSetDeviceInstallParamsA(c.deviceSet, c.device, &params);
}

unsigned long RenamePort(PortRenameContext& c) {
  // The number behind the name's first three characters, whatever they are ("com5", "LPT5").
  unsigned long oldDbNumber = strlen(c.oldPortName) >= 3 ? ParseDecimalPrefix(c.oldPortName + 3) : 0;
  if (c.db != PORTDB_INVALID) {
    unsigned long check = CheckNewNumberFree(c.db, c.newNumber);
    if (check != ERROR_SUCCESS) return check;
  }

  bool dosDeviceExists = !DosDeviceTargets(c.oldPortName).empty();
  if (dosDeviceExists) {
    char path[32];
    snprintf(path, sizeof(path), "\\\\.\\%s", c.oldPortName);
    // Nobody may hold the old port; the check's own handle is closed at once.
    if (!OwnedHandle(CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL)).Valid()) return kOldPortInUse;
  }
  snprintf(c.newPortName, sizeof(c.newPortName), "COM%lu", c.newNumber);

  if (dosDeviceExists) {
    std::string target;
    if (!MoveDosDevice(c.oldPortName, c.newPortName, &target)) return kDosNameNotMoved;
    // A name defined here lasts until it is removed: the port's removal undefines the
    // definition that leads to this target, and no other one of the name.
    RegSetValueExA(c.deviceKey, kPortNameTargetValue, 0, REG_SZ, (const BYTE*)target.c_str(),
                   (DWORD)target.size() + 1);
    RenameSerialMapEntry(c.oldPortName, c.newPortName);
  }
  if (c.db != PORTDB_INVALID) {
    PortDbRelease(c.db, oldDbNumber);
    PortDbClaim(c.db, c.newNumber, TRUE, NULL);
  }
  SetFriendlyName(c);
  MoveWinIniPortEntry(c.oldPortName, c.newPortName);
  RegSetValueExA(c.deviceKey, "PortName", 0, REG_SZ, (const BYTE*)c.newPortName,
                 (DWORD)strlen(c.newPortName) + 1);
  MarkPropertiesChanged(c);
  return ERROR_SUCCESS;
}

unsigned long RenamePortIfChanged(PortRenameContext& c) {
  if (c.oldNumber == c.newNumber) return ERROR_SUCCESS;
  unsigned long result = RenamePort(c);
  // Runs after a failed rename too, and its own result is dropped in favour of RenamePort's.
  SetupDiCallClassInstaller(DIF_PROPERTYCHANGE, c.deviceSet, c.device);
  return result;
}

unsigned long RenameVirtualPortDevice(HDEVINFO set, SP_DEVINFO_DATA* device, unsigned long oldNumber,
                                      unsigned long newNumber) {
  if (set == INVALID_HANDLE_VALUE || !set) return ERROR_INVALID_PARAMETER;
  PortRenameContext c = {};
  c.oldNumber = oldNumber;
  c.newNumber = newNumber;
  c.deviceSet = set;
  c.device = device;
  OwnedKey deviceKey(SetupDiOpenDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_ALL_ACCESS));
  if (!deviceKey) return ERROR_ACCESS_DENIED;
  c.deviceKey = deviceKey.Get();
  if (QueryRegText(c.deviceKey, "PortName", c.oldPortName, sizeof(c.oldPortName)) != ERROR_SUCCESS)
    return ERROR_INVALID_DATA;
  OwnedPortDb db;
  // The result is not checked: RenamePort looks at the handle and works without a database when it
  // is PORTDB_INVALID.
  PortDbOpen(db.Receive());
  c.db = db.Get();
  return RenamePortIfChanged(c);
}

bool SomeVirtualPortIndexCarries(unsigned long number) {
  for (int i = 0; i < 256; ++i)
    if ((unsigned long)GetComNumFromVirtualComIndex(i) == number) return true;
  return false;
}

}  // namespace

// Besides Windows error codes it returns 50000 to 50002 from RenamePort, and -1 when the device
// list cannot be obtained.
extern "C" unsigned long ChangeComNumber(unsigned long oldNumber, unsigned long newNumber) {
  char trace[64];
  snprintf(trace, sizeof(trace), "ChangeComNumber(%d, %d)\n", (int)oldNumber, (int)newNumber);
  OutputDebugStringA(trace);
  // Comes before the range check, so equal numbers succeed even outside 1 to 255.
  if (oldNumber == newNumber) return ERROR_SUCCESS;
  if (IsWindows9x()) return ERROR_NOT_SUPPORTED;
  if (oldNumber < 1 || oldNumber > 255 || newNumber < 1 || newNumber > 255) return ERROR_INVALID_PARAMETER;
  if (!SomeVirtualPortIndexCarries(oldNumber)) return ERROR_FILE_NOT_FOUND;

  unsigned long result = ERROR_FILE_NOT_FOUND;
  {
    PortsClassDevices devices;
    if (!devices.Listed()) return (unsigned long)-1;
    devices.ForEachFriendlyName(
        [&](DWORD index, const char* name, SP_DEVINFO_DATA* device) {
          printf("SetupDiEnumDeviceInfo : DeviceInfo[%d] = %s\n", (int)index, name);
          fflush(stdout);
          if (!NameCarriesComNumber(name, (int)oldNumber, true) || !FindNoCase(name, VCOM_FRIENDLY_NAME_PART))
            return true;
          result = RenameVirtualPortDevice(devices.Set(), device, oldNumber, newNumber);
          // Stops at the first match, whether or not its rename worked.
          return false;
        },
        kMaxDevices);
  }
  if (result != ERROR_SUCCESS) return result;

  PnPRefresh();
  char path[32];
  snprintf(path, sizeof(path), "\\\\.\\COM%lu", newNumber);
  // Opening the new port tests the finished rename. A failure returns the open error, but the
  // rename is not undone, so an error here does not mean the old number is back.
  OwnedHandle port(
      CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, NULL));
  return port ? ERROR_SUCCESS : GetLastError();
}
