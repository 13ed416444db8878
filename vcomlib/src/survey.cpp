// Which COM numbers are free, taken, or ports of the virtual serial port driver.
#include <cstdio>
#include <cstring>

#include "handle_owners.h"
#include "management.h"
#include "myregkey.h"
#include "nimbrel.h"
#include "osversion.h"
#include "portdb.h"
#include "ports_class.h"
#include "vcom_driver.h"
#include "text_search.h"

namespace {

const int kVirtualPortIndexes = 256;
const int kWin9xSurveyIndexes = 127;

// First 32 bytes of the database in bit mode; false when it does not open or cannot be read,
// which the callers treat alike (an absent database).
bool ReadDatabaseHead(BYTE head[kPortDbHeadBytes]) {
  OwnedPortDb db;
  if (PortDbOpen(db.Receive()) != ERROR_SUCCESS) return false;
  return PortDbReadHead(db.Get(), head) == ERROR_SUCCESS;
}

// The COM number in the "PORTNAME" of the Windows 9x key of `index`; 0 when missing.
int Win9xPortNumber(int index, DWORD size) {
  char path[64];
  snprintf(path, sizeof(path), WIN9X_PORT_KEY_FORMAT, index);
  CMyRegKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) return 0;
  char name[260];
  if (key.QueryText(WIN9X_PORTNAME_VALUE, name, size < sizeof(name) ? size : sizeof(name)) != ERROR_SUCCESS)
    return 0;
  return ComNumberFromPortName(name);
}

bool Win9xVirtualPortCarries(int n) {
  // COM1 and COM2 never count as virtual here, just as IsComNumUsed counts them as used on Windows
  // 9x; the test also keeps 0, a missing key, from matching.
  if (n < 3) return false;
  for (int i = 0; i < kVirtualPortIndexes; ++i)
    if (Win9xPortNumber(i, 260) == n) return true;
  return false;
}

// The COM number the serial device map gives the driver port of `index`; 0 when missing.
int MapNumberOfIndex(HKEY map, int index) {
  char name[64];
  snprintf(name, sizeof(name), VCOM_DEVICE_PREFIX "%d", index);
  char data[100];
  if (QueryRegText(map, name, data, sizeof(data)) != ERROR_SUCCESS) return 0;
  return ComNumberFromPortName(data);
}

// Visits every value of the serial device map with its name and text data.
template <typename Visit>
void ForEachMapValue(HKEY map, DWORD dataSize, Visit visit) {
  for (DWORD i = 0;; ++i) {
    char name[256];
    char data[300];
    DWORD nameLength = sizeof(name);
    // With 100, at most 99 bytes are read into the zeroed buffer, leaving a terminator. Longer
    // data gives an error and the value is skipped below.
    DWORD dataLength = (dataSize < sizeof(data) ? dataSize : sizeof(data)) - 1;
    DWORD type = 0;
    ZeroMemory(data, sizeof(data));
    LONG rc = RegEnumValueA(map, i, name, &nameLength, NULL, &type, (BYTE*)data, &dataLength);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    if (!visit(name, type, data)) break;
  }
}

// Records the first half of the evidence for a driver port: a listed device turns its number to
// COMINFO_DEVICE_ONLY, which SerialMapPass raises to COMINFO_VIRTUAL if the map agrees. Any other
// device overrides the database with COMINFO_TAKEN.
void DeviceClassPass(PortsClassDevices& devices, unsigned char* table, int length) {
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA*) {
    int n = ComNumberFromFriendlyName(name);
    if (n >= 1 && n <= length) {
      if (FindNoCase(name, VCOM_FRIENDLY_NAME_PART))
        table[n - 1] = table[n - 1] == COMINFO_MAP_ONLY ? COMINFO_VIRTUAL : COMINFO_DEVICE_ONLY;
      else
        table[n - 1] = COMINFO_TAKEN;
    }
    return true;
  });
}

// Here the number comes from the data, and the driver is recognised by the value name. For
// \Device\vcomDevice3 with COM7, table[6] becomes COMINFO_VIRTUAL if the device pass left
// COMINFO_DEVICE_ONLY there, otherwise COMINFO_MAP_ONLY.
void SerialMapPass(HKEY map, unsigned char* table, int length) {
  ForEachMapValue(map, 100, [&](const char* name, DWORD, const char* data) {
    int n = ComNumberFromPortName(data);
    if (n >= 1 && n <= length) {
      if (FindNoCase(name, VCOM_DEVICE_NAME_PART))
        table[n - 1] = table[n - 1] == COMINFO_DEVICE_ONLY ? COMINFO_VIRTUAL : COMINFO_MAP_ONLY;
      else
        table[n - 1] = COMINFO_TAKEN;
    }
    return true;
  });
}

// Layers database, device list and serial map over the all-taken table; a later source may
// overwrite an earlier one.
int GetComInfoNt(unsigned char* table, int length) {
  BYTE head[kPortDbHeadBytes];
  // If the database cannot be read, the numbers keep the COMINFO_TAKEN set by GetComInfo, so an
  // unknown number is not offered as free.
  if (ReadDatabaseHead(head)) {
    // A length of 300 reads 1 to 255 from the database; entries 256 to 300 stay taken unless a
    // later pass changes them.
    int last = length < 255 ? length : 255;
    for (int n = 1; n <= last; ++n) table[n - 1] = PortDbHeadHas(head, n) ? COMINFO_TAKEN : COMINFO_FREE;
  }
  PortsClassDevices devices;
  if (!devices.Listed()) return 0;
  DeviceClassPass(devices, table, length);
  CMyRegKey map;
  // Still a success: driver devices then stay COMINFO_DEVICE_ONLY.
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_READ) != ERROR_SUCCESS) return 1;
  SerialMapPass(map.Handle(), table, length);
  return 1;
}

int GetComInfoWin9x(unsigned char* table, int length) {
  int last = length < kWin9xSurveyIndexes ? length : kWin9xSurveyIndexes;
  for (int n = 1; n <= last; ++n) table[n - 1] = IsComNumUsed(n) ? COMINFO_TAKEN : COMINFO_FREE;
  // Runs second so that a driver port replaces the taken or free mark; i is a key index, n the COM
  // number stored there.
  for (int i = 0; i < kWin9xSurveyIndexes; ++i) {
    int n = Win9xPortNumber(i, 260);
    if (n >= 1 && n <= length) table[n - 1] = COMINFO_VIRTUAL;
  }
  return 1;
}

}  // namespace

extern "C" int GetMaxComNum(void) { return IsWindows9x() ? 127 : 255; }

extern "C" int GetManageComNumber(void) { return ManageComNumber; }

extern "C" int IsComOpenedOrComError(int comNumber) {
  char path[32];
  snprintf(path, sizeof(path), "\\\\.\\COM%d", comNumber);
  OwnedHandle port(CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (port) {
    // Under Wine a driver's refusal of a second open reaches the program only at the handle's
    // first request: a port that refuses a modem-status query so is in use too.
    DWORD modem;
    return !GetCommModemStatus(port.Get(), &modem) && GetLastError() == ERROR_ACCESS_DENIED ? 1 : 0;
  }
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED: return 1;
    case ERROR_FILE_NOT_FOUND: return 2;
    default: return 3;
  }
}

// Returns 0 also when the database or map cannot be read, so 0 does not prove the number free.
extern "C" int IsComNumUsed(int comNumber) {
  if (comNumber < 1 || comNumber > GetMaxComNum()) return 0;
  if (!IsWindows9x()) {
    BYTE head[kPortDbHeadBytes];
    return ReadDatabaseHead(head) && PortDbHeadHas(head, comNumber) ? 1 : 0;
  }
  if (comNumber <= 2) return 1;
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY "\\", KEY_READ) != ERROR_SUCCESS) return 0;
  char wanted[24];
  snprintf(wanted, sizeof(wanted), "COM%u", (unsigned)comNumber);
  int used = 0;
  ForEachMapValue(map.Handle(), 200, [&](const char*, DWORD, const char* data) {
    // Compares the whole text, so that COM3 does not match COM30.
    if (!strcmp(data, wanted)) used = 1;
    return !used;
  });
  return used;
}

// Outside Windows 9x this goes by the device list, while IsVirtualComV2 asks the serial map, so
// the two can differ for a port that only one of them holds.
extern "C" int IsVirtualCom(int comNumber) {
  if (comNumber < 1 || comNumber > GetMaxComNum()) return 0;
  if (IsWindows9x()) return Win9xVirtualPortCarries(comNumber) ? 1 : 0;
  PortsClassDevices devices;
  if (!devices.Listed()) return 0;
  int found = 0;
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA*) {
    int n = ComNumberFromFriendlyName(name);
    if (n > 0 && n == comNumber && FindNoCase(name, VCOM_FRIENDLY_NAME_PART)) found = 1;
    return !found;
  });
  return found;
}

extern "C" int IsVirtualComV2(int comNumber) {
  if (comNumber < 1 || comNumber > GetMaxComNum()) return 0;
  if (IsWindows9x()) return Win9xVirtualPortCarries(comNumber) ? 1 : 0;
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_READ) != ERROR_SUCCESS) return 0;
  for (int i = 0; i < kVirtualPortIndexes; ++i)
    if (MapNumberOfIndex(map.Handle(), i) == comNumber) return 1;
  return 0;
}

extern "C" int GetComNumFromVirtualComIndex(int portIndex) {
  if (portIndex >= GetMaxComNum()) return 0;
  if (IsWindows9x()) return Win9xPortNumber(portIndex, 20);
  CMyRegKey map;
  if (map.Open(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, KEY_READ) != ERROR_SUCCESS) return 0;
  return MapNumberOfIndex(map.Handle(), portIndex);
}

// The table needs at least GetMaxComNum() bytes, 255 or on Windows 9x 127; a shorter one is
// refused untouched. COM n is at index n - 1.
extern "C" int GetComInfo(unsigned char* table, int length) {
  if (!table || length < GetMaxComNum()) return 0;
  memset(table, COMINFO_TAKEN, (size_t)length);
  return IsWindows9x() ? GetComInfoWin9x(table, length) : GetComInfoNt(table, length);
}
