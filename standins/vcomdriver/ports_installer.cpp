// The Ports class installer that Wine lacks: gives a port device its COM number from the
// database, writes "PortName" and its friendly name before the default installation starts the
// driver, and frees the number when the device is removed. It is loaded for every DIF code, also
// inside Wine's own service processes, so every other code returns at once without side effects.
#include <windows.h>
#include <setupapi.h>

#include <cstdio>

#include "myregkey.h"
#include "portdb.h"
#include "text_search.h"

namespace {

const int kFirstHandedOut = 3;  // COM1 and COM2 belong to built-in ports
const int kLastPort = 255;

bool HasDosDevice(int n) {
  char name[16], target[300];
  snprintf(name, sizeof(name), "COM%d", n);
  return QueryDosDeviceA(name, target, sizeof(target)) != 0;
}

// Claims the first number that is free in the database and has no DOS device yet.
int ClaimNumber() {
  HPORTDB db;
  if (PortDbOpen(&db) != ERROR_SUCCESS) return 0;
  int claimed = 0;
  for (int n = kFirstHandedOut; n <= kLastPort && !claimed; ++n) {
    if (HasDosDevice(n)) continue;
    if (PortDbClaim(db, n, FALSE, NULL) == ERROR_SUCCESS) claimed = n;
  }
  PortDbClose(db);
  return claimed;
}

void ReleaseNumber(int n) {
  HPORTDB db;
  if (n <= 0 || PortDbOpen(&db) != ERROR_SUCCESS) return;
  PortDbRelease(db, n);
  PortDbClose(db);
}

void DeviceDescription(HDEVINFO set, SP_DEVINFO_DATA* device, char* text, DWORD size) {
  SP_DRVINFO_DATA_A driver = {};
  driver.cbSize = sizeof(driver);
  if (SetupDiGetSelectedDriverA(set, device, &driver) && driver.Description[0]) {
    snprintf(text, size, "%s", driver.Description);
    return;
  }
  ZeroMemory(text, size);
  if (!SetupDiGetDeviceRegistryPropertyA(set, device, SPDRP_DEVICEDESC, NULL, (BYTE*)text, size - 1, NULL))
    snprintf(text, size, "Communications Port");
}

void AssignPort(HDEVINFO set, SP_DEVINFO_DATA* device) {
  HKEY key = SetupDiCreateDevRegKeyA(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, NULL, NULL);
  if (key == INVALID_HANDLE_VALUE) return;
  char portName[20];
  // A reinstalled device keeps its number.
  if (QueryRegText(key, "PortName", portName, sizeof(portName)) != ERROR_SUCCESS ||
      !ComNumberFromPortName(portName)) {
    int n = ClaimNumber();
    if (!n) {
      RegCloseKey(key);
      return;
    }
    snprintf(portName, sizeof(portName), "COM%d", n);
    RegSetValueExA(key, "PortName", 0, REG_SZ, (const BYTE*)portName, (DWORD)strlen(portName) + 1);
  }
  RegCloseKey(key);
  char description[200], friendly[240];
  DeviceDescription(set, device, description, sizeof(description));
  snprintf(friendly, sizeof(friendly), "%s (%s)", description, portName);
  SetupDiSetDeviceRegistryPropertyA(set, device, SPDRP_FRIENDLYNAME, (const BYTE*)friendly,
                                    (DWORD)strlen(friendly) + 1);
}

void FreePort(HDEVINFO set, SP_DEVINFO_DATA* device) {
  HKEY key = SetupDiOpenDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
  if (key == INVALID_HANDLE_VALUE) return;
  char portName[20];
  if (QueryRegText(key, "PortName", portName, sizeof(portName)) == ERROR_SUCCESS)
    ReleaseNumber(ComNumberFromPortName(portName));
  RegCloseKey(key);
}

}  // namespace

extern "C" DWORD WINAPI PortsClassInstaller(DI_FUNCTION function, HDEVINFO set, SP_DEVINFO_DATA* device) {
  if (!device) return ERROR_DI_DO_DEFAULT;
  if (function == DIF_INSTALLDEVICE) AssignPort(set, device);
  if (function == DIF_REMOVE) FreePort(set, device);
  return ERROR_DI_DO_DEFAULT;
}
