// The Ports class installer that Wine lacks: gives a port device its COM number from the
// database, writes "PortName" and its friendly name before the default installation starts the
// driver, and frees the number when the device is removed. It is loaded for every DIF code, also
// inside Wine's own service processes, so every other code returns at once without side effects.
#include <windows.h>
#include <setupapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "handle_owners.h"

namespace {

const int kFirstHandedOut = 3;  // COM1 and COM2 belong to built-in ports
const int kLastPort = 255;

// The COM port number database as Windows keeps it: one bit per port (bit 0 of byte 0 is COM1) in
// the binary value "ComDB" of the "COM Name Arbiter" key, changed under the mutex that every user
// of the database takes. The object holds the mutex while it lives.
class ComNumberDatabase {
 public:
  ComNumberDatabase() : mutex_(CreateMutexA(NULL, FALSE, "ComPortNumberDatabaseMutexObject")) {
    if (mutex_) WaitForSingleObject(mutex_.Get(), INFINITE);
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\COM Name Arbiter", 0, NULL,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, key_.Receive(), NULL) != ERROR_SUCCESS)
      key_.Reset();
  }
  ~ComNumberDatabase() {
    if (mutex_) ReleaseMutex(mutex_.Get());
  }
  ComNumberDatabase(const ComNumberDatabase&) = delete;
  ComNumberDatabase& operator=(const ComNumberDatabase&) = delete;

  // Sets the bit of COM n; false when it was set already or the database cannot be written.
  bool Claim(int n) {
    std::vector<BYTE> bits;
    if (!Read(n, &bits) || (bits[(n - 1) / 8] & Bit(n))) return false;
    bits[(n - 1) / 8] |= Bit(n);
    return Write(bits);
  }

  void Release(int n) {
    std::vector<BYTE> bits;
    if (!Read(n, &bits)) return;
    bits[(n - 1) / 8] &= (BYTE)~Bit(n);
    Write(bits);
  }

 private:
  static BYTE Bit(int n) { return (BYTE)(1u << ((n - 1) % 8)); }

  // The bits, at least 32 bytes and enough for COM n (a database not made yet is empty).
  bool Read(int n, std::vector<BYTE>* bits) {
    if (!key_ || n < 1) return false;
    DWORD type = REG_BINARY, size = 0;
    LONG rc = RegQueryValueExA(key_.Get(), "ComDB", NULL, &type, NULL, &size);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return false;
    if (rc == ERROR_SUCCESS && type != REG_BINARY) return false;
    bits->assign(rc == ERROR_SUCCESS ? size : 0, 0);
    if (!bits->empty() && RegQueryValueExA(key_.Get(), "ComDB", NULL, &type, &(*bits)[0], &size) != ERROR_SUCCESS)
      return false;
    size_t needed = (size_t)(n - 1) / 8 + 1;
    if (bits->size() < 32) bits->resize(32, 0);
    if (bits->size() < needed) bits->resize(needed, 0);
    return true;
  }

  bool Write(const std::vector<BYTE>& bits) {
    return RegSetValueExA(key_.Get(), "ComDB", 0, REG_BINARY, &bits[0], (DWORD)bits.size()) == ERROR_SUCCESS;
  }

  OwnedHandle mutex_;
  OwnedKey key_;
};

bool HasDosDevice(int n) {
  char name[16], target[300];
  snprintf(name, sizeof(name), "COM%d", n);
  return QueryDosDeviceA(name, target, sizeof(target)) != 0;
}

// Claims the first number that is free in the database and has no DOS device yet.
int ClaimNumber() {
  ComNumberDatabase db;
  for (int n = kFirstHandedOut; n <= kLastPort; ++n)
    if (!HasDosDevice(n) && db.Claim(n)) return n;
  return 0;
}

// The number of a "PortName" "COM<n>"; 0 when the text is not one.
int NumberOfPortName(const char* portName) {
  int number = 0;
  if (strncmp(portName, "COM", 3) != 0 || sscanf(portName + 3, "%d", &number) != 1) return 0;
  return number;
}

// The device's "PortName" into `text` of `size` bytes (terminated); false when it has none.
bool ReadPortName(HKEY key, char* text, DWORD size) {
  ZeroMemory(text, size);
  DWORD room = size - 1;
  return RegQueryValueExA(key, "PortName", NULL, NULL, (BYTE*)text, &room) == ERROR_SUCCESS;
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
  char portName[20];
  {
    OwnedKey key(SetupDiCreateDevRegKeyA(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, NULL, NULL));
    if (!key) return;
    // A reinstalled device keeps its number.
    if (!ReadPortName(key.Get(), portName, sizeof(portName)) || !NumberOfPortName(portName)) {
      int n = ClaimNumber();
      if (!n) return;
      snprintf(portName, sizeof(portName), "COM%d", n);
      RegSetValueExA(key.Get(), "PortName", 0, REG_SZ, (const BYTE*)portName, (DWORD)strlen(portName) + 1);
    }
  }
  char description[200], friendly[240];
  DeviceDescription(set, device, description, sizeof(description));
  snprintf(friendly, sizeof(friendly), "%s (%s)", description, portName);
  SetupDiSetDeviceRegistryPropertyA(set, device, SPDRP_FRIENDLYNAME, (const BYTE*)friendly,
                                    (DWORD)strlen(friendly) + 1);
}

void FreePort(HDEVINFO set, SP_DEVINFO_DATA* device) {
  OwnedKey key(SetupDiOpenDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ));
  char portName[20];
  if (!key || !ReadPortName(key.Get(), portName, sizeof(portName))) return;
  int n = NumberOfPortName(portName);
  if (n > 0) ComNumberDatabase().Release(n);
}

}  // namespace

extern "C" DWORD WINAPI PortsClassInstaller(DI_FUNCTION function, HDEVINFO set, SP_DEVINFO_DATA* device) {
  if (!device) return ERROR_DI_DO_DEFAULT;
  if (function == DIF_INSTALLDEVICE) AssignPort(set, device);
  if (function == DIF_REMOVE) FreePort(set, device);
  return ERROR_DI_DO_DEFAULT;
}
