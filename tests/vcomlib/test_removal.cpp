// Removal of the virtual ports on the test session's driver ports COM3 to COM6 (indexes 1 to 4),
// beside Ports devices of other drivers made in the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "device_fixture.h"
#include "driver_ports.h"
#include "import_hook.h"
#include "nimbrel.h"

// Drives the library's uninstall calls against Ports devices and serial device map values, then
// looks up by friendly name and value name what is left. The cases on the Removal fixture consume
// the session's driver ports, while the failure cases reset the port state and build three devices
// of their own. Refusals and the overlapping walk are staged by replacing imports of the test
// program. The replacement functions reach their settings and the real API through globals, so
// these must be set before the library is called and are meaningful only while the hook objects
// live.
extern "C" BOOL PurgeDeviceMapValues(HKEY key, const char* prefix);

namespace {

// Compares whole names with case, so "vcom Device (COM5)" is not found in "vcom Device (COM50)".
// The list is read afresh on each call and therefore shows the state after a removal.
bool Listed(const std::string& friendlyName) {
  std::vector<std::string> names = testdev::FriendlyNames();
  return std::find(names.begin(), names.end(), friendlyName) != names.end();
}

using testdev::CountNamesContaining;

// Ports devices whose friendly name cannot be read.
int CountUnnamedPortsDevices() {
  int count = 0;
  PortsClassDevices devices;
  for (DWORD i = 0;; ++i) {
    SP_DEVINFO_DATA device = {};
    // SetupDi calls reject a structure whose cbSize is not set; the loop would then end at once
    // and report 0.
    device.cbSize = sizeof(device);
    // Any failure ends the walk, the normal one being that index i is past the last device.
    if (!SetupDiEnumDeviceInfo(devices.Set(), i, &device)) break;
    char name[200];
    if (!ReadDeviceText(devices.Set(), &device, SPDRP_FRIENDLYNAME, name, sizeof(name))) ++count;
  }
  return count;
}

// Also false when the map key itself does not open. An expected absence therefore means something
// only beside a value that is expected to be present, such as \Device\Serial0.
bool MapHas(const std::string& name) {
  HKEY map;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, 0, KEY_READ, &map) != ERROR_SUCCESS) return false;
  // With no buffers passed, the query only tells whether the value exists; its data plays no part.
  bool has = RegQueryValueExA(map, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(map);
  return has;
}

// Index 3 gives \Device\vcomDevice3: plain decimal, without leading zeros.
std::string VcomValue(int index) { return "\\Device\\vcomDevice" + std::to_string(index); }

class Removal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture checks for the driver ports but does not create them. Without this check, a
    // later count of 0 could pass with nothing removed.
    ASSERT_EQ(CountNamesContaining("vcom Device"), testdrv::kPorts);
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\Serial0", "COM1"));
    // An index that has no device behind it, which shows whether values are chosen by their name
    // or by way of a removed device.
    ASSERT_TRUE(testdev::SetMapValue(VcomValue(77), "COM77"));
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDeviceX", "COM78"));
  }
};

TEST_F(Removal, AllVirtualPortsAndOnlyTheDriversMapValues) {
  ASSERT_TRUE(testdev::AddPortDevice({"USB Serial Port (COM7)", "COM7", "", "usbser"}));
  // 0 selects all virtual ports. The result is a success flag and not a count: four ports go, yet
  // it is 1.
  EXPECT_EQ(UninstallVirtualCom(0), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  EXPECT_TRUE(Listed("USB Serial Port (COM7)")) << "devices of other drivers stay";
  // 1 to 4 belong to the driver ports. 77 has no device and goes too, because its name is the
  // prefix followed by digits.
  for (int index : {1, 2, 3, 4, 77}) EXPECT_FALSE(MapHas(VcomValue(index))) << index;
  EXPECT_TRUE(MapHas("\\Device\\vcomDeviceX")) << "not the prefix followed by digits";
  EXPECT_TRUE(MapHas("\\Device\\Serial0"));
}

TEST_F(Removal, OnePortNotALongerNumber) {
  // COM50 begins with the digits of COM5, so a comparison that stopped after the 5 would take this
  // port and its map value as well.
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM50)", "COM50", "", "vcomdrv"}));
  ASSERT_TRUE(testdev::SetMapValue(VcomValue(50), "COM50"));
  EXPECT_EQ(UninstallVirtualCom(5), 1);
  EXPECT_FALSE(Listed("vcom Device (COM5)"));
  // COM3 to COM6 sit on indexes 1 to 4, so COM5 is index 3. The map value has to be found through
  // its data, as the number in its name is not the COM number.
  EXPECT_FALSE(MapHas(VcomValue(3))) << "the value of the index that carries COM5";
  EXPECT_TRUE(Listed("vcom Device (COM50)"));
  EXPECT_TRUE(MapHas(VcomValue(50)));
  for (int n : {3, 4, 6}) EXPECT_TRUE(Listed("vcom Device (COM" + std::to_string(n) + ")")) << n;
  // 77 stays here, unlike in a removal of all virtual ports: its data is COM77, not COM5.
  for (int index : {1, 2, 4, 77}) EXPECT_TRUE(MapHas(VcomValue(index))) << index;
}

// A device of another setup class than Ports, without a friendly name.
const GUID kModemClassGuid = {0x4D36E96D, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

bool AddUnnamedModem() {
  HDEVINFO set = SetupDiCreateDeviceInfoList(&kModemClassGuid, nullptr);
  if (set == INVALID_HANDLE_VALUE) return false;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  // Creating the device only adds it to this set; registering it makes it outlast the set.
  // Registration is skipped if the creation failed.
  bool ok = SetupDiCreateDeviceInfoA(set, "MODEM", &kModemClassGuid, nullptr, nullptr, DICD_GENERATE_ID, &device) &&
            SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr);
  // Reached on success and failure alike. It frees the set in memory and leaves the registered
  // device in place.
  SetupDiDestroyDeviceInfoList(set);
  return ok;
}

TEST_F(Removal, SystemWideKeepsOnlyBuiltInPortsAndNamesThatAreNoPort) {
  // One device and its expected fate under a system-wide removal. A device is kept for its
  // service, compared without case, or because its name does not read as a port. In
  // "Communications Port (COM2)" the first "COM", ignoring case, is the start of "Communications"
  // and an "m" follows it, so the later COM2 does not count.
  struct Case {
    testdev::PortDevice device;
    bool kept;
    const char* why;
  } cases[] = {
      // Three removable devices in a row: none may be skipped after its predecessor went.
      {{"USB Serial Port (COM7)", "COM7", "", "usbser"}, false, "another driver's port"},
      {{"USB Serial Port (COM8)", "COM8", "", "usbser"}, false, "another driver's port"},
      {{"Modem Port (COM9)", "COM9", "", ""}, false, "no service at all"},
      {{"Serial Port (COM2)", "COM2", "", "Serial"}, true, "service Serial"},
      {{"ECP Port (COM11)", "COM11", "", "Parport"}, true, "service ParPort in another case"},
      {{"Serial Port (COM12)", "COM12", "", "serial"}, true, "service Serial in lower case"},
      {{"Communications Port (COM2)", "COM2", "", "usbser"}, true, "COM followed by a letter first"},
      {{"COM4 Adapter", "", "", "usbser"}, true, "a letter after the number"},
      {{"Printer Port (LPT1)", "", "", "usbser"}, true, "no COM number"},
  };
  for (const Case& c : cases) ASSERT_TRUE(testdev::AddPortDevice(c.device)) << c.device.friendlyName;
  // An empty friendly name together with a port name: the missing friendly name alone must not
  // protect a device of the Ports class.
  ASSERT_TRUE(testdev::AddPortDevice({"", "COM10", "", "usbser"}));
  // Fixes the starting count, so that the 0 after the removal can only come from this device
  // having gone.
  ASSERT_EQ(CountUnnamedPortsDevices(), 1);
  // The counterpart in another class. It bounds the rule for unnamed devices to Ports.
  ASSERT_TRUE(AddUnnamedModem());
  ASSERT_EQ(testdev::CountClassDevices(kModemClassGuid), 1);

  // -1 widens the selection from virtual ports to the ports of other drivers.
  EXPECT_EQ(UninstallVirtualCom(-1), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  for (const Case& c : cases) EXPECT_EQ(Listed(c.device.friendlyName), c.kept) << c.device.friendlyName << ": " << c.why;
  EXPECT_EQ(CountUnnamedPortsDevices(), 0) << "a Ports device without a friendly name goes";
  EXPECT_EQ(testdev::CountClassDevices(kModemClassGuid), 1) << "a device of another class without a friendly name stays";
  EXPECT_TRUE(MapHas("\\Device\\Serial0"));
  EXPECT_FALSE(MapHas(VcomValue(1)));
}

// What a removal without administrator rights meets, one refusal at a time: the class installer
// does not remove one device (or any), the serial device map does not open for changes, its
// values cannot be deleted, or the device list cannot be made.
struct Refusals {
  std::string device;  // friendly name of the device whose removal is refused
  bool mapWrite = false;
  bool valueDeletion = false;
  bool everyDevice = false;
  bool deviceList = false;
};
Refusals g_refuse;
testhook::ImportHook* g_classInstallerHook = nullptr;
testhook::ImportHook* g_openKeyHook = nullptr;
testhook::ImportHook* g_deleteValueHook = nullptr;
testhook::ImportHook* g_deviceListHook = nullptr;

BOOL WINAPI RefusingClassInstaller(DI_FUNCTION function, HDEVINFO set, SP_DEVINFO_DATA* device) {
  char name[200];
  if (function == DIF_REMOVE && device &&
      (g_refuse.everyDevice ||
       (ReadDeviceText(set, device, SPDRP_FRIENDLYNAME, name, sizeof(name)) && g_refuse.device == name))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  typedef BOOL(WINAPI * Fn)(DI_FUNCTION, HDEVINFO, SP_DEVINFO_DATA*);
  return g_classInstallerHook->Original<Fn>()(function, set, device);
}

LONG WINAPI RefusingOpenKey(HKEY parent, LPCSTR subKey, DWORD options, REGSAM access, PHKEY key) {
  // Only an open that asks for KEY_SET_VALUE is refused. KEY_READ does not contain that right, so
  // the library can still look for driver values before it finds that it cannot change them.
  if (g_refuse.mapWrite && subKey && !lstrcmpiA(subKey, SERIAL_DEVICE_MAP_KEY) && (access & KEY_SET_VALUE))
    return ERROR_ACCESS_DENIED;
  typedef LONG(WINAPI * Fn)(HKEY, LPCSTR, DWORD, REGSAM, PHKEY);
  return g_openKeyHook->Original<Fn>()(parent, subKey, options, access, key);
}

LONG WINAPI RefusingDeleteValue(HKEY key, LPCSTR name) {
  // Refuses for every key and name. Registry functions return their error code directly, so no
  // last error is set.
  if (g_refuse.valueDeletion) return ERROR_ACCESS_DENIED;
  typedef LONG(WINAPI * Fn)(HKEY, LPCSTR);
  return g_deleteValueHook->Original<Fn>()(key, name);
}

HDEVINFO WINAPI RefusingDeviceList(const GUID* setupClass, LPCSTR enumerator, HWND parent, DWORD flags) {
  if (g_refuse.deviceList) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  typedef HDEVINFO(WINAPI * Fn)(const GUID*, LPCSTR, HWND, DWORD);
  return g_deviceListHook->Original<Fn>()(setupClass, enumerator, parent, flags);
}

// The refusals, in the imports of `module` through which the removal calls (this program for the
// library linked into it, or Nimbrel.dll), for the life of the object.
class RefusingImports {
 public:
  RefusingImports(HMODULE module, const Refusals& refusals)
      : classInstaller_(module, "setupapi.dll", "SetupDiCallClassInstaller", (void*)&RefusingClassInstaller),
        openKey_(module, "advapi32.dll", "RegOpenKeyExA", (void*)&RefusingOpenKey),
        deleteValue_(module, "advapi32.dll", "RegDeleteValueA", (void*)&RefusingDeleteValue),
        deviceList_(module, "setupapi.dll", "SetupDiGetClassDevsA", (void*)&RefusingDeviceList) {
    EXPECT_TRUE(classInstaller_.Installed() && openKey_.Installed() && deleteValue_.Installed() &&
                deviceList_.Installed());
    g_classInstallerHook = &classInstaller_;
    g_openKeyHook = &openKey_;
    g_deleteValueHook = &deleteValue_;
    g_deviceListHook = &deviceList_;
    g_refuse = refusals;
  }
  ~RefusingImports() { g_refuse = Refusals(); }

 private:
  testhook::ImportHook classInstaller_, openKey_, deleteValue_, deviceList_;
};

int UninstallRefusing(int which, const Refusals& refusals) {
  RefusingImports refusing(GetModuleHandleA(nullptr), refusals);
  return UninstallVirtualCom(which);
}

// A selected device or map value that stays makes the call report failure; the rest of the
// removal still runs. Each case starts from three devices and the two virtual ports' map values.
TEST(RemovalFailure, SelectedDeviceOrMapValueThatStaysReportsZero) {
  const char* kPort40 = "vcom Device (COM40)";
  const char* kPort41 = "vcom Device (COM41)";
  const char* kUsb42 = "USB Serial Port (COM42)";
  const std::string kValue40 = VcomValue(40), kValue41 = VcomValue(41);
  struct Case {
    const char* what;
    // 0 for all virtual ports, -1 for system-wide, otherwise the one COM number.
    int which;
    Refusals refuse;
    // When false, a refused open of the map costs nothing: there is no value to delete, so the
    // call still reports 1.
    bool mapValues;  // the map holds the virtual ports' values at the start
    int expected;
    // Both lists are compared in order and must follow the loops that collect the leftovers: 40,
    // 41, 42. Refusing COM41 while selecting 41, for example, leaves all three devices but only
    // the value of 40, so the map value goes even though its device stayed.
    std::vector<std::string> devicesLeft, valuesLeft;
  } cases[] = {
      {"a virtual port is not removed", 0, {kPort40}, true, 0, {kPort40, kUsb42}, {}},
      {"the one selected port is not removed", 41, {kPort41}, true, 0, {kPort40, kPort41, kUsb42}, {kValue40}},
      {"another driver's port is not removed system-wide", -1, {kUsb42}, true, 0, {kUsb42}, {}},
      {"an unselected device's refusal does not count", 0, {kUsb42}, true, 1, {kUsb42}, {}},
      {"the map does not open for changes", 0, {"", true}, true, 0, {kUsb42}, {kValue40, kValue41}},
      {"the map does not open for changes, system-wide", -1, {"", true}, true, 0, {}, {kValue40, kValue41}},
      {"the map holds no driver values to change", 0, {"", true}, false, 1, {kUsb42}, {}},
      {"the map values cannot be deleted", 0, {"", false, true}, true, 0, {kUsb42}, {kValue40, kValue41}},
      {"the selected port's value cannot be deleted", 41, {"", false, true}, true, 0, {kPort40, kUsb42},
       {kValue40, kValue41}},
      {"nothing refused", 41, {}, true, 1, {kPort40, kUsb42}, {kValue40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases leave different devices and values behind; each one needs the same start.
    testdev::ResetPortState();
    for (const char* name : {kPort40, kPort41}) ASSERT_TRUE(testdev::AddPortDevice({name, "", "", "vcomdrv"}));
    ASSERT_TRUE(testdev::AddPortDevice({kUsb42, "COM42", "", "usbser"}));
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\Serial0", "COM1"));
    if (c.mapValues) {
      ASSERT_TRUE(testdev::SetMapValue(kValue40, "COM40"));
      ASSERT_TRUE(testdev::SetMapValue(kValue41, "COM41"));
    }
    EXPECT_EQ(UninstallRefusing(c.which, c.refuse), c.expected);
    std::vector<std::string> devicesLeft, valuesLeft;
    for (const char* name : {kPort40, kPort41, kUsb42})
      if (Listed(name)) devicesLeft.push_back(name);
    for (const std::string& value : {kValue40, kValue41})
      if (MapHas(value)) valuesLeft.push_back(value);
    EXPECT_EQ(devicesLeft, c.devicesLeft);
    EXPECT_EQ(valuesLeft, c.valuesLeft);
    EXPECT_TRUE(MapHas("\\Device\\Serial0"));
  }
}

// A port that a rename moved carries the DOS name the rename defined; removing the port
// undefines it, and only when the port really went. Ports that were not moved lose the names
// their driver made.
TEST_F(Removal, RemovedPortsNamesNoLongerLeadToTheirDevices) {
  ASSERT_EQ(ChangeComNumber(3, 200), 0u);
  ASSERT_EQ(testdrv::DosTarget("COM200"), VcomValue(1));
  EXPECT_EQ(UninstallRefusing(200, {"vcom Device (COM200)"}), 0);
  EXPECT_EQ(testdrv::DosTarget("COM200"), VcomValue(1)) << "the port stays, and so does its name";

  EXPECT_EQ(UninstallVirtualCom(200), 1);
  EXPECT_EQ(testdrv::DosTarget("COM200"), "");
  EXPECT_EQ(testdrv::DosTarget("COM4"), VcomValue(2)) << "a port not selected keeps its name";

  EXPECT_EQ(UninstallVirtualCom(0), 1);
  for (const char* name : {"COM4", "COM5", "COM6"}) EXPECT_EQ(testdrv::DosTarget(name), "") << name;
}

// The driver removal reports what the removal of every virtual port reported: 0 while a port
// stays or the device list cannot be made, 1 once the ports went and when there are none.
// The library's function and the DLL's exports of it and of UninstallDriver, which forwards.
TEST_F(Removal, DriverRemovalReportsWhatThePortRemovalDid) {
  HMODULE dll = LoadLibraryA("Nimbrel.dll");
  ASSERT_NE(dll, nullptr);
  typedef int (*CdeclFn)();
  typedef int(WINAPI * StdcallFn)();
  CdeclFn exported = (CdeclFn)(void*)GetProcAddress(dll, "?UninstallVirtualComDriver@@YAHXZ");
  StdcallFn plain = (StdcallFn)(void*)GetProcAddress(dll, "UninstallDriver");
  StdcallFn decorated = (StdcallFn)(void*)GetProcAddress(dll, "?UninstallDriver@@YGHXZ");
  ASSERT_TRUE(exported && plain && decorated);
  struct Call {
    const char* name;
    HMODULE module;  // whose imports the removal calls through
    std::function<int()> run;
  } calls[] = {
      {"UninstallVirtualComDriver", GetModuleHandleA(nullptr), [] { return UninstallVirtualComDriver(); }},
      {"?UninstallVirtualComDriver@@YAHXZ", dll, exported},
      {"UninstallDriver", dll, plain},
      {"?UninstallDriver@@YGHXZ", dll, decorated},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    Refusals noList, noRemoval;
    noList.deviceList = true;
    noRemoval.everyDevice = true;
    {
      RefusingImports refusing(c.module, noList);
      EXPECT_EQ(c.run(), 0) << "the device list cannot be made";
    }
    {
      RefusingImports refusing(c.module, noRemoval);
      EXPECT_EQ(c.run(), 0) << "the class installer removes no port";
    }
    EXPECT_EQ(CountNamesContaining("vcom Device"), testdrv::kPorts);
  }
  EXPECT_EQ(UninstallVirtualComDriver(), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  for (const Call& c : calls) EXPECT_EQ(c.run(), 1) << c.name << ": nothing left to remove";
  FreeLibrary(dll);
}

}  // namespace

namespace {

// Two walks over the serial device map values at once: a walk that another walk interrupts right
// after it read a value's name must still act on its own name. The other walk runs inside the
// first one's next name read, through this program's import of RegEnumValueA.
HKEY g_otherWalkKey = nullptr;
testhook::ImportHook* g_enumHook = nullptr;
LONG WINAPI EnumThenAnotherWalk(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                                LPDWORD type, LPBYTE data, LPDWORD dataLength) {
  typedef LONG(WINAPI * EnumValueFn)(HKEY, DWORD, LPSTR, LPDWORD, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
  LONG result = g_enumHook->Original<EnumValueFn>()(key, index, name, nameLength, reserved, type, data, dataLength);
  if (HKEY other = g_otherWalkKey) {
    // Cleared before the nested walk, which reads names through this same hook and would otherwise
    // start yet another walk without end.
    g_otherWalkKey = nullptr;
    PurgeDeviceMapValues(other, "\\Device\\vcomDevice");
  }
  return result;
}

HKEY MakeKey(const char* path, std::initializer_list<const char*> names) {
  // Drops values left by an earlier run, since the tests close their keys without deleting them.
  RegDeleteKeyA(HKEY_CURRENT_USER, path);
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  // Five bytes: the four characters of COM3 and the terminating NUL.
  for (const char* name : names) RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)"COM3", 5);
  return key;
}

bool HasValue(HKEY key, const char* name) {
  return RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The outer walk reads a name such as \Device\vcomDevice1, then the nested walk reads
// \Device\Serial7 before the outer one has acted. With a name buffer shared between calls, the
// outer walk would see Serial7, find no match and leave its own value in place.
TEST(DeviceMapPurge, WalksThatOverlapKeepTheirOwnNames) {
  HKEY mine = MakeKey("Software\\ZentaTests\\PurgeMine", {"\\Device\\vcomDevice1", "\\Device\\vcomDevice2"});
  HKEY other = MakeKey("Software\\ZentaTests\\PurgeOther", {"\\Device\\Serial7"});
  ASSERT_TRUE(mine && other);
  {
    testhook::ImportHook hook(GetModuleHandleA(nullptr), "advapi32.dll", "RegEnumValueA", (void*)&EnumThenAnotherWalk);
    ASSERT_TRUE(hook.Installed());
    g_enumHook = &hook;
    // Arms exactly one interruption, at the first name read of the walk below.
    g_otherWalkKey = other;
    PurgeDeviceMapValues(mine, "\\Device\\vcomDevice");
    EXPECT_EQ(g_otherWalkKey, nullptr) << "the other walk ran";
  }
  EXPECT_FALSE(HasValue(mine, "\\Device\\vcomDevice1")) << "the interrupted walk's own value";
  EXPECT_FALSE(HasValue(mine, "\\Device\\vcomDevice2"));
  EXPECT_TRUE(HasValue(other, "\\Device\\Serial7"));
  RegCloseKey(mine);
  RegCloseKey(other);
}

}  // namespace
