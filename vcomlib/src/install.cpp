// Driver installation from the package beside the running program, and InitDevice, which opens
// the management port through which the data calls travel.
#include <windows.h>
#include <newdev.h>
#include <setupapi.h>

#include <cstdio>
#include <cstring>

#include "handle_owners.h"
#include "management.h"
#include "nimbrel.h"
#include "osversion.h"
#include "ports_class.h"
#include "vcom_driver.h"
#include "text_search.h"
#include "install_steps.h"

namespace {

// VCOM_HARDWARE_ID is written to new devices and also passed to UpdateDriverForPlugAndPlayDevices,
// so both uses must keep the same text.
const char kHardwareId[] = VCOM_HARDWARE_ID;
const char kDriverIdPart[] = "vcomdevice";     // a compatible driver's hardware identifier
const char kDeviceIdPart[] = "*vcomDevice";    // an existing device's hardware identifiers
const char kInfName[] = "vcom.inf";
const int kPasses = 3;
const int kComInfoEntries = 255;

// InstallFromProgramPath returns these values as a plain int and InstallFromOsDirectory casts them
// back, so the numbers must stay as they are.
enum InstallOutcome { kInstalled = 0, kInstalledNeedsRestart = 1, kInstallFailed = 2 };

// Both functions are looked up in newdev.dll at run time, so a system that lacks one can still
// load this library and take another branch.
typedef BOOL(WINAPI* InstallSelectedDeviceFn)(HWND, HDEVINFO, PBOOL);
typedef BOOL(WINAPI* DiInstallDeviceFn)(HWND, HDEVINFO, PSP_DEVINFO_DATA, PSP_DRVINFO_DATA_A, DWORD, PBOOL);

void DebugText(const char* text) { OutputDebugStringA(text); }

// The thread's last error after a call that failed; a failure that set none still is one.
DWORD FailureError() {
  DWORD error = GetLastError();
  return error ? error : ERROR_GEN_FAILURE;
}

// The compatible driver of the device element with the newest INF date whose hardware identifier
// carries "vcomdevice"; false when there is none.
bool FindNewestDriver(HDEVINFO set, SP_DEVINFO_DATA* device, SP_DRVINFO_DATA_A* newest) {
  bool found = false;
  ULONGLONG best = 0;
  for (DWORD i = 0;; ++i) {
    SP_DRVINFO_DATA_A driver = {};
    driver.cbSize = sizeof(driver);
    if (!SetupDiEnumDriverInfoA(set, device, SPDIT_COMPATDRIVER, i, &driver)) break;
    DWORD size = 0;
    // This call only asks for the size, since the detail record ends in a text of varying length.
    // Its failure is expected, and a size below the fixed part means there is nothing to read.
    SetupDiGetDriverInfoDetailA(set, device, &driver, NULL, 0, &size);
    if (size < sizeof(SP_DRVINFO_DETAIL_DATA_A)) continue;
    OwnedLocal<SP_DRVINFO_DETAIL_DATA_A> detail((SP_DRVINFO_DETAIL_DATA_A*)LocalAlloc(LPTR, size));
    if (!detail) continue;
    // cbSize takes the size of the fixed structure, not of the larger allocation; setupapi rejects
    // the record otherwise.
    detail.Get()->cbSize = sizeof(SP_DRVINFO_DETAIL_DATA_A);
    if (SetupDiGetDriverInfoDetailA(set, device, &driver, detail.Get(), size, NULL) &&
        FindNoCase(detail.Get()->HardwareID, kDriverIdPart)) {
      // The two halves of the INF date join into one 64-bit number so that they compare in order:
      // high 1, low 0 is newer than high 0, low 0xFFFFFFFF. On equal dates the driver found first
      // stays.
      ULONGLONG date =
          ((ULONGLONG)detail.Get()->InfDate.dwHighDateTime << 32) | detail.Get()->InfDate.dwLowDateTime;
      if (!found || date > best) {
        found = true;
        best = date;
        *newest = driver;
      }
    }
  }
  return found;
}

// Entry n of the table stands for COM n+1. A failed survey counts as no virtual ports, which
// steers InstallBestVirtualPortDriver away from DiInstallDevice.
bool VirtualPortsPresent() {
  unsigned char table[kComInfoEntries];
  if (!GetComInfo(table, kComInfoEntries)) return false;
  for (int n = 0; n < kComInfoEntries; ++n)
    if (table[n] == COMINFO_DEVICE_ONLY || table[n] == COMINFO_VIRTUAL) return true;
  return false;
}

// Installs the best driver on one device element; a failed installation removes the device.
bool InstallBestVirtualPortDriver(HDEVINFO set, SP_DEVINFO_DATA* device, const char* hardwareId,
                                  const char* infPath, BOOL* reboot) {
  OwnedLibrary newdev(LoadLibraryA("newdev.dll"));
  InstallSelectedDeviceFn installSelected =
      newdev ? (InstallSelectedDeviceFn)(void*)GetProcAddress(newdev.Get(), "InstallSelectedDevice") : NULL;
  DiInstallDeviceFn diInstall =
      newdev ? (DiInstallDeviceFn)(void*)GetProcAddress(newdev.Get(), "DiInstallDevice") : NULL;
  OSVERSIONINFOEXA version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExA((OSVERSIONINFOA*)&version);

  SP_DRVINFO_DATA_A newest = {};
  bool haveNewest = FindNewestDriver(set, device, &newest);
  bool portsPresent = VirtualPortsPresent();

  BOOL ok = FALSE;
  // DiInstallDevice needs a chosen driver, so it runs only with haveNewest. InstallSelectedDevice
  // takes the device selected in the set, and the last branch installs by hardware identifier and
  // INF path, needing neither a driver record nor an export of newdev.dll.
  if (version.dwMajorVersion >= 6 && diInstall && portsPresent && haveNewest) {
    ok = diInstall(NULL, set, device, &newest, 0, reboot);
  } else if (installSelected && (portsPresent || haveNewest)) {
    ok = SetupDiSetSelectedDevice(set, device) && installSelected(NULL, set, reboot);
  } else {
    ok = UpdateDriverForPlugAndPlayDevicesA(NULL, hardwareId, infPath, 0, reboot);
    // With virtual ports already there, a success on this path asks for a restart even if Windows
    // did not.
    if (ok && portsPresent) *reboot = TRUE;
  }
  newdev.Reset();  // unloaded before a failure is reported and its device removed

  if (!ok) {
    DWORD error = GetLastError();
    char text[96];
    snprintf(text, sizeof(text), "UpdateDriverForPlugAndPlayDevices() Error = %d, %X\n", (int)error, (unsigned)error);
    DebugText(text);
    SetupDiCallClassInstaller(DIF_REMOVE, set, device);
    // Removing the device may change the last error, so the installation's own error is put back
    // for the caller.
    SetLastError(error);
  } else {
    // CreateVirtualPortDevice judges success by the last error alone, so a leftover value from an
    // earlier call must not survive here.
    SetLastError(0);
  }
  return ok != FALSE;
}

// Creates a root-enumerated device with the hardware identifier and installs the driver on it.
// Leaves the Windows error of the failed step as the thread's last error (0 on success).
bool CreateVirtualPortDevice(const char* infPath, const char* hardwareId, BOOL* reboot) {
  GUID classGuid;
  char className[32];
  if (!SetupDiGetINFClassA(infPath, &classGuid, className, sizeof(className), NULL)) {
    SetLastError(FailureError());
    return false;
  }
  DWORD error = 0;
  {
    OwnedDeviceInfoSet set(SetupDiCreateDeviceInfoList(&classGuid, NULL));
    if (!set) {
      SetLastError(FailureError());
      return false;
    }
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiCreateDeviceInfoA(set.Get(), className, &classGuid, NULL, NULL, DICD_GENERATE_ID, &device)) {
      error = FailureError();
    } else {
      // A list of texts: the identifier, its NUL and a second NUL.
      char ids[64] = {};
      size_t length = strlen(hardwareId);
      if (length + 2 > sizeof(ids)) length = sizeof(ids) - 2;
      memcpy(ids, hardwareId, length);
      if (!SetupDiSetDeviceRegistryPropertyA(set.Get(), &device, SPDRP_HARDWAREID, (const BYTE*)ids,
                                             (DWORD)length + 2)) {
        error = FailureError();
        DebugText("SetupDiSetDeviceRegistryProperty(SPDRP_HARDWAREID) Error\n");
      } else if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set.Get(), &device)) {
        error = FailureError();
        DebugText("SetupDiCallClassInstaller(DIF_REGISTERDEVICE) Error\n");
      } else if (!InstallBestVirtualPortDriver(set.Get(), &device, hardwareId, infPath, reboot)) {
        error = FailureError();
      }
    }
  }
  SetLastError(error);  // releasing the set may have changed it
  return error == 0;
}

// The hardware identifiers of a device (a list of texts), grown until they fit; false without.
bool DeviceHasHardwareId(HDEVINFO set, SP_DEVINFO_DATA* device, const char* wanted) {
  DWORD size = 256;
  for (;;) {
    // The two extra zeroed bytes lie beyond the size given to setupapi, so the walk below meets an
    // empty text even if the stored list lacks its closing NULs.
    OwnedLocal<char> ids((char*)LocalAlloc(LPTR, size + 2));
    if (!ids) return false;
    DWORD needed = 0;
    if (SetupDiGetDeviceRegistryPropertyA(set, device, SPDRP_HARDWAREID, NULL, (BYTE*)ids.Get(), size, &needed)) {
      bool found = false;
      // Steps from text to text: for "A", NUL, "BC", NUL, NUL it tests "A", then "BC", and stops
      // at the empty one.
      for (const char* id = ids.Get(); *id && !found; id += strlen(id) + 1) found = FindNoCase(id, wanted) != NULL;
      return found;
    }
    // A needed size that is no larger than the present one would repeat the same call forever, so
    // it ends the search.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size) return false;
    size = needed;
  }
}

// Installs the driver again on the present virtual port devices that have no friendly name yet.
bool UpdateVirtualPortDevices(const char* infPath, const char* hardwareId, BOOL* reboot) {
  if (IsWindows9x()) return false;
  OwnedDeviceInfoSet devices(SetupDiGetClassDevsA(&kPortsClassGuid, NULL, NULL, DIGCF_PRESENT | DIGCF_PROFILE));
  if (!devices) return false;
  HDEVINFO set = devices.Get();
  for (DWORD i = 0;; ++i) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiEnumDeviceInfo(set, i, &device)) break;
    // Kept per device and merged into the caller's flag only when set, so a later device that
    // needs no restart cannot clear an earlier request.
    BOOL deviceReboot = FALSE;
    char name[200];
    bool named = ReadDeviceText(set, &device, SPDRP_FRIENDLYNAME, name, sizeof(name)) != FALSE;
    // Saved at once, because the identifier lookup and the installation below overwrite the last
    // error before it is printed.
    DWORD nameError = GetLastError();
    if (named) {
      printf("SetupDiEnumDeviceInfo : DeviceInfo[%d] = %s\n", (int)i, name);
      fflush(stdout);
      // Any non-empty name skips the device; only an unreadable or empty name leads to an
      // installation.
      if (FindNoCase(name, VCOM_FRIENDLY_NAME_PART) || name[0]) continue;
    }
    bool ours = DeviceHasHardwareId(set, &device, kDeviceIdPart);
    if (ours && InstallBestVirtualPortDriver(set, &device, hardwareId, infPath, &deviceReboot) && deviceReboot)
      *reboot = TRUE;
    if (!named) {
      printf("GetLastError : %u \n", (unsigned)nameError);
      fflush(stdout);
    }
  }
  // True means the device list could be walked. It does not tell whether a device matched or
  // whether its installation succeeded.
  return true;
}

InstallOutcome InstallFromOsDirectory(const char* directory, bool update, DWORD* error) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    *error = length ? ERROR_FILENAME_EXCED_RANGE : FailureError();
    return kInstallFailed;
  }
  return (InstallOutcome)InstallFromProgramPath(path, directory, update, error);
}

// The package directory of an NT-family version; null for versions without a package.
const char* PackageDirectory(DWORD major, DWORD minor) {
  if (major == 5 && minor == 0) return "win2000";
  if (major == 5 && minor == 1) return "winxp";
  if (major == 5 && minor == 2) return "win2003";
  // All 6.x versions share one package, so 6.1 also gives "vista".
  if (major == 6) return "vista";
  return NULL;
}

// The installation step of EnumationComNumber for the running Windows version: creates a device
// (`create`) or updates the existing ones. Returns 0 or the Windows error of the step that failed
// (ERROR_FILE_NOT_FOUND when this version has no package); `restart` tells whether Windows must
// be restarted.
DWORD RunInstallStep(bool create, bool* restart) {
  *restart = false;
  if (IsWindows9x()) return ERROR_FILE_NOT_FOUND;
  OSVERSIONINFOEXA version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExA((OSVERSIONINFOA*)&version)) {
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!GetVersionExA((OSVERSIONINFOA*)&version)) return FailureError();
  }
  DWORD error = ERROR_FILE_NOT_FOUND;
  const char* directory = PackageDirectory(version.dwMajorVersion, version.dwMinorVersion);
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && directory) {
    error = 0;
    *restart = InstallFromOsDirectory(directory, !create, &error) == kInstalledNeedsRestart;
  }
  PnPRefresh();
  return error;
}

// Updates the existing devices and raises the caller's reboot flag when that needs a restart.
void UpdateAndNoteRestart(int* needReboot) {
  bool restart = false;
  if (RunInstallStep(false, &restart) == 0 && restart) *needReboot = 1;
}

// The handle and the number are cleared together, since InitDevice checks the number whenever the
// handle is valid.
void CloseManagementPort() {
  ManageComNumber = 0;
  if (ManagementHandle != INVALID_HANDLE_VALUE) CloseHandle(ManagementHandle);
  ManagementHandle = INVALID_HANDLE_VALUE;
}

HANDLE OpenPort(int number) {
  char path[32];
  snprintf(path, sizeof(path), "\\\\.\\COM%d", number);
  return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, NULL);
}

// The error of a port that does not open, from IsComOpenedOrComError's answer.
DWORD PortStateError(int state) {
  if (state == 1) return ERROR_ACCESS_DENIED;
  if (state == 2) return ERROR_FILE_NOT_FOUND;
  return ERROR_OPEN_FAILED;
}

// IsComOpenedOrComError for a port whose check handle this library has just closed. Windows
// closes a handle at once; under Wine the driver may meet that close only after the next open and
// its first request, which it then refuses as a second handle. A port that looks in use is asked
// again a few times before it counts as held by another program.
const int kChecksAfterOwnClose = 20;
const DWORD kCheckPauseMs = 50;

int PortStateAfterOwnClose(int number) {
  int state = IsComOpenedOrComError(number);
  for (int check = 1; check < kChecksAfterOwnClose && state == 1; ++check) {
    Sleep(kCheckPauseMs);
    state = IsComOpenedOrComError(number);
  }
  return state;
}

// InitDevice creates a new device only after kNoPortOpened; a failed survey just uses up a pass.
enum PassOutcome { kPortOpened, kSurveyFailed, kNoPortOpened };

// One pass of InitDevice: finds an openable virtual port and the highest free number, moves the
// port there and opens it as the management port. Unless it opened, `error` is the Windows error
// of the step that failed: the survey, the search (ERROR_FILE_NOT_FOUND without an openable
// virtual port, ERROR_NO_MORE_ITEMS without a free number), the move or the open.
PassOutcome TryOpenManagementPort(DWORD* error) {
  unsigned char table[kComInfoEntries];
  if (!GetComInfo(table, kComInfoEntries)) {
    *error = FailureError();
    return kSurveyFailed;
  }
  int virtualPort = 0, freePort = 0;
  for (int n = kComInfoEntries; n >= 2; --n) {
    if (table[n - 1] == COMINFO_VIRTUAL && IsComOpenedOrComError(n) == 0) {
      virtualPort = n;
      if (freePort) break;
    } else if (table[n - 1] == COMINFO_FREE && !freePort) {
      freePort = n;
      if (virtualPort) break;
    }
  }
  if (!virtualPort || !freePort) {
    *error = virtualPort ? ERROR_NO_MORE_ITEMS : ERROR_FILE_NOT_FOUND;
    return kNoPortOpened;
  }
  if (freePort > virtualPort) {
    *error = ChangeComNumber((unsigned long)virtualPort, (unsigned long)freePort);
    if (*error) return kNoPortOpened;
  } else {
    freePort = virtualPort;
  }
  // The search's check, and a move's own checks, have just opened and closed the port.
  int state = PortStateAfterOwnClose(freePort);
  if (state != 0) {
    *error = PortStateError(state);
    return kNoPortOpened;
  }
  ManagementHandle = OpenPort(freePort);
  if (ManagementHandle == INVALID_HANDLE_VALUE) {
    *error = FailureError();
    return kNoPortOpened;
  }
  ManageComNumber = freePort;
  return kPortOpened;
}

}  // namespace

int InstallFromProgramPath(const char* programPath, const char* directory, bool update, unsigned long* error) {
  unsigned long ignored = 0;
  if (!error) error = &ignored;
  *error = ERROR_FILE_NOT_FOUND;  // no directory, no package
  const char* slash = strrchr(programPath, '\\');
  if (!slash) return kInstallFailed;
  char inf[MAX_PATH];
  int written = snprintf(inf, sizeof(inf), "%.*s\\%s\\%s", (int)(slash - programPath), programPath, directory, kInfName);
  if (written < 0 || written >= (int)sizeof(inf)) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return kInstallFailed;
  }
  // A new device needs the package; without it the installation would fail with an error that
  // does not say so.
  if (!update && GetFileAttributesA(inf) == INVALID_FILE_ATTRIBUTES) return kInstallFailed;
  BOOL reboot = FALSE;
  bool ok = update ? UpdateVirtualPortDevices(inf, kHardwareId, &reboot)
                   : CreateVirtualPortDevice(inf, kHardwareId, &reboot);
  *error = ok ? 0 : FailureError();
  if (!ok) return kInstallFailed;
  return reboot ? kInstalledNeedsRestart : kInstalled;
}

extern "C" int EnumationComNumber(unsigned long create, int* needReboot) {
  int ignored = 0;
  if (!needReboot) needReboot = &ignored;
  *needReboot = 0;
  bool restart = false;
  DWORD error = RunInstallStep(create != 0, &restart);
  if (restart) *needReboot = 1;
  return error ? 0 : 1;
}

// 0 with the management port open, or when no port could be opened but an installation step
// succeeded that needs a restart (the port comes with the restart); otherwise the Windows error
// of the last step that failed, so that an installation that installed nothing is not reported
// as done.
extern "C" int InitDevice(int* needReboot) {
  int ignored = 0;
  if (!needReboot) needReboot = &ignored;
  if (ManagementHandle != INVALID_HANDLE_VALUE &&
      (!IsVirtualCom(ManageComNumber) || !IsVirtualComV2(ManageComNumber)))
    CloseManagementPort();
  if (ManagementHandle != INVALID_HANDLE_VALUE) {
    UpdateAndNoteRestart(needReboot);
    return 0;
  }
  ManageComNumber = 0;
  DWORD failure = ERROR_FILE_NOT_FOUND;
  bool restartPending = false;
  for (int pass = 0; pass < kPasses; ++pass) {
    PassOutcome outcome = TryOpenManagementPort(&failure);
    if (outcome == kPortOpened) {
      UpdateAndNoteRestart(needReboot);
      return 0;
    }
    if (outcome == kSurveyFailed) continue;
    bool restart = false;
    DWORD installError = RunInstallStep(true, &restart);
    if (installError) {
      failure = installError;
    } else if (restart) {
      restartPending = true;
      *needReboot = 1;
    }
  }
  return restartPending ? 0 : (int)failure;
}

// The stdcall form for callers that cannot receive the restart flag; the flag is dropped.
extern "C" int WINAPI stdInitDevice(void) {
  int reboot = 0;
  return InitDevice(&reboot);
}
