// Removal of the virtual ports on the test session's driver ports COM3 to COM6 (indexes 1 to 4),
// beside Ports devices of other drivers made in the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "device_fixture.h"
#include "driver_ports.h"
#include "nimbrel.h"

namespace {

bool Listed(const std::string& friendlyName) {
  std::vector<std::string> names = testdev::FriendlyNames();
  return std::find(names.begin(), names.end(), friendlyName) != names.end();
}

int CountNamesContaining(const char* part) {
  std::vector<std::string> names = testdev::FriendlyNames();
  return (int)std::count_if(names.begin(), names.end(),
                            [&](const std::string& name) { return name.find(part) != std::string::npos; });
}

// Ports devices whose friendly name cannot be read.
int CountUnnamedPortsDevices() {
  int count = 0;
  PortsClassDevices devices;
  for (DWORD i = 0;; ++i) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiEnumDeviceInfo(devices.Set(), i, &device)) break;
    char name[200];
    if (!ReadDeviceText(devices.Set(), &device, SPDRP_FRIENDLYNAME, name, sizeof(name))) ++count;
  }
  return count;
}

bool MapHas(const std::string& name) {
  HKEY map;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, 0, KEY_READ, &map) != ERROR_SUCCESS) return false;
  bool has = RegQueryValueExA(map, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(map);
  return has;
}

std::string VcomValue(int index) { return "\\Device\\vcomDevice" + std::to_string(index); }

class Removal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CountNamesContaining("vcom Device"), testdrv::kPorts);
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\Serial0", "COM1"));
    ASSERT_TRUE(testdev::SetMapValue(VcomValue(77), "COM77"));
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDeviceX", "COM78"));
  }
};

TEST_F(Removal, AllVirtualPortsAndOnlyTheDriversMapValues) {
  ASSERT_TRUE(testdev::AddPortDevice({"USB Serial Port (COM7)", "COM7", "", "usbser"}));
  EXPECT_EQ(UninstallVirtualCom(0), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  EXPECT_TRUE(Listed("USB Serial Port (COM7)")) << "devices of other drivers stay";
  for (int index : {1, 2, 3, 4, 77}) EXPECT_FALSE(MapHas(VcomValue(index))) << index;
  EXPECT_TRUE(MapHas("\\Device\\vcomDeviceX")) << "not the prefix followed by digits";
  EXPECT_TRUE(MapHas("\\Device\\Serial0"));
}

TEST_F(Removal, OnePortNotALongerNumber) {
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM50)", "COM50", "", "vcomdrv"}));
  ASSERT_TRUE(testdev::SetMapValue(VcomValue(50), "COM50"));
  EXPECT_EQ(UninstallVirtualCom(5), 1);
  EXPECT_FALSE(Listed("vcom Device (COM5)"));
  EXPECT_FALSE(MapHas(VcomValue(3))) << "the value of the index that carries COM5";
  EXPECT_TRUE(Listed("vcom Device (COM50)"));
  EXPECT_TRUE(MapHas(VcomValue(50)));
  for (int n : {3, 4, 6}) EXPECT_TRUE(Listed("vcom Device (COM" + std::to_string(n) + ")")) << n;
  for (int index : {1, 2, 4, 77}) EXPECT_TRUE(MapHas(VcomValue(index))) << index;
}

TEST_F(Removal, SystemWideKeepsOnlyBuiltInPortsAndNamesThatAreNoPort) {
  // Three removable devices in a row: none may be skipped after its predecessor went.
  ASSERT_TRUE(testdev::AddPortDevice({"USB Serial Port (COM7)", "COM7", "", "usbser"}));
  ASSERT_TRUE(testdev::AddPortDevice({"USB Serial Port (COM8)", "COM8", "", "usbser"}));
  ASSERT_TRUE(testdev::AddPortDevice({"Modem Port (COM9)", "COM9", "", ""}));
  ASSERT_TRUE(testdev::AddPortDevice({"Communications Port (COM2)", "COM2", "", "Serial"}));
  ASSERT_TRUE(testdev::AddPortDevice({"COM4 Adapter", "", "", "usbser"}));
  ASSERT_TRUE(testdev::AddPortDevice({"Printer Port (LPT1)", "", "", "usbser"}));
  ASSERT_TRUE(testdev::AddPortDevice({"", "COM10", "", "usbser"}));
  ASSERT_EQ(CountUnnamedPortsDevices(), 1);

  EXPECT_EQ(UninstallVirtualCom(-1), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  EXPECT_FALSE(Listed("USB Serial Port (COM7)"));
  EXPECT_FALSE(Listed("USB Serial Port (COM8)"));
  EXPECT_FALSE(Listed("Modem Port (COM9)")) << "no service at all";
  EXPECT_TRUE(Listed("Communications Port (COM2)")) << "service Serial";
  EXPECT_TRUE(Listed("COM4 Adapter")) << "a letter after the number";
  EXPECT_TRUE(Listed("Printer Port (LPT1)")) << "no COM number";
  EXPECT_EQ(CountUnnamedPortsDevices(), 0) << "a Ports device without a friendly name goes";
  EXPECT_TRUE(MapHas("\\Device\\Serial0"));
  EXPECT_FALSE(MapHas(VcomValue(1)));
}

TEST_F(Removal, DriverRemovalCallsAlwaysReportSuccess) {
  EXPECT_EQ(UninstallVirtualComDriver(), 1);
  EXPECT_EQ(CountNamesContaining("vcom Device"), 0);
  EXPECT_EQ(UninstallVirtualComDriver(), 1) << "nothing left to remove";
  HMODULE dll = LoadLibraryA("Nimbrel.dll");
  ASSERT_NE(dll, nullptr);
  for (const char* name : {"UninstallDriver", "?UninstallDriver@@YGHXZ"}) {
    typedef int(WINAPI * UninstallDriverFn)();
    UninstallDriverFn uninstall = (UninstallDriverFn)(void*)GetProcAddress(dll, name);
    ASSERT_NE(uninstall, nullptr) << name;
    EXPECT_EQ(uninstall(), 1) << name;
  }
  FreeLibrary(dll);
}

}  // namespace
