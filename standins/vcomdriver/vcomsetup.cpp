// Installs the driver stand-in into a Wine prefix, as a test fixture or by hand:
//   vcomsetup register-installer          registers the Ports class installer (vcomports.dll)
//   vcomsetup install <inf> <count>       also creates <count> root devices "*vcomdevice", installs
//                                         the driver on them and waits until their ports are up
#include <windows.h>
#include <newdev.h>
#include <setupapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "handle_owners.h"
#include "vcom_driver.h"

namespace {

const char kHardwareIds[] = VCOM_HARDWARE_ID "\0";  // a list of texts: the id and a second NUL
const char kClassKey[] =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E978-E325-11CE-BFC1-08002BE10318}";

// With no backslash in the path, slash is null and the prefix is the empty range from path to
// path, so the bare file name comes back.
std::string BesideThisProgram(const char* file) {
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  return std::string(path, slash ? slash + 1 : path) + file;
}

// Copies the DLL first, so that the registry never names an installer this run failed to put in
// place. FALSE lets the copy replace one left by an earlier run.
bool RegisterClassInstaller() {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  std::string target = std::string(system) + "\\vcomports.dll";
  if (!CopyFileA(BesideThisProgram("vcomports.dll").c_str(), target.c_str(), FALSE)) {
    fprintf(stderr, "cannot copy vcomports.dll to %s: %lu\n", target.c_str(), GetLastError());
    return false;
  }
  OwnedKey key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClassKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, key.Receive(), NULL) !=
      ERROR_SUCCESS)
    return false;
  // An array rather than a pointer, so sizeof counts the closing NUL that REG_SZ data must
  // include.
  const char value[] = "vcomports.dll,PortsClassInstaller";
  return RegSetValueExA(key.Get(), "Installer32", 0, REG_SZ, (const BYTE*)value, sizeof(value)) == ERROR_SUCCESS;
}

// Takes the class from the INF, so the device lands in the class whose installer is called at the
// end. DICD_GENERATE_ID gives each call a fresh instance, which lets Install repeat it with the
// same INF.
bool CreateRootDevice(const char* inf) {
  GUID classGuid;
  char className[32];
  if (!SetupDiGetINFClassA(inf, &classGuid, className, sizeof(className), NULL)) return false;
  OwnedDeviceInfoSet set(SetupDiCreateDeviceInfoList(&classGuid, NULL));
  if (!set) return false;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  // The order matters: the hardware id needs an existing device element, and registering comes
  // last, once the id by which the driver is matched is set. A failing step skips the rest.
  return SetupDiCreateDeviceInfoA(set.Get(), className, &classGuid, NULL, NULL, DICD_GENERATE_ID, &device) &&
         SetupDiSetDeviceRegistryPropertyA(set.Get(), &device, SPDRP_HARDWAREID, (const BYTE*)kHardwareIds,
                                           sizeof(kHardwareIds)) &&
         SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set.Get(), &device);
}

// A map key that cannot be opened counts as no ports.
int CountDriverPorts() {
  OwnedKey map;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, 0, KEY_READ, map.Receive()) != ERROR_SUCCESS) return 0;
  int count = 0;
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Set again on each round because RegEnumValueA overwrites it with the length of the name it
    // found.
    DWORD length = sizeof(name);
    LONG rc = RegEnumValueA(map.Get(), i, name, &length, NULL, NULL, NULL, NULL);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc == ERROR_SUCCESS && !strncmp(name, VCOM_DEVICE_PREFIX, strlen(VCOM_DEVICE_PREFIX))) ++count;
  }
  return count;
}

int Install(const char* inf, int count) {
  char fullInf[MAX_PATH];
  if (!GetFullPathNameA(inf, MAX_PATH, fullInf, NULL)) return 2;
  if (!RegisterClassInstaller()) return 3;
  // Taken before any device exists, so ports from earlier runs don't count as new: with 2 present
  // and count 3, the wait below ends at 5.
  int before = CountDriverPorts();
  for (int i = 0; i < count; ++i) {
    if (!CreateRootDevice(fullInf)) {
      fprintf(stderr, "cannot create device %d: %lu\n", i, GetLastError());
      return 4;
    }
  }
  BOOL reboot = FALSE;
  if (!UpdateDriverForPlugAndPlayDevicesA(NULL, VCOM_HARDWARE_ID, fullInf, 0, &reboot)) {
    fprintf(stderr, "UpdateDriverForPlugAndPlayDevices: %lu\n", GetLastError());
    return 5;
  }
  // Wine reports success even when a step failed: wait for the ports themselves.
  for (int waited = 0; waited < 300 && CountDriverPorts() < before + count; ++waited) Sleep(100);
  // Counted afresh, since the wait also ends after 300 sleeps of 100 ms, about 30 seconds, with
  // ports still absent.
  int ports = CountDriverPorts();
  printf("%d driver ports\n", ports);
  return ports >= before + count ? 0 : 6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && !strcmp(argv[1], "register-installer")) return RegisterClassInstaller() ? 0 : 3;
  if (argc == 4 && !strcmp(argv[1], "install")) return Install(argv[2], atoi(argv[3]));
  fprintf(stderr, "usage: vcomsetup register-installer | install <inf> <count>\n");
  return 1;
}
