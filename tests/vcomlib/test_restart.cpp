// The reboot flag of InitDevice on the test session's driver ports COM3 to COM6: a driver
// installed while virtual ports exist needs a restart, and the library never clears the flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_fixture.h"
#include "driver_ports.h"
#include "management.h"
#include "nimbrel.h"

namespace {

int CountVirtualPortDevices() { return testdev::CountNamesContaining("vcom Device"); }

// No COM number is free: no virtual port can become the management port, so every pass of
// InitDevice creates a device and installs the driver while the four driver ports exist.
TEST(Restart, DriverInstalledWhileVirtualPortsExistNeedsARestart) {
  ASSERT_EQ(CountVirtualPortDevices(), testdrv::kPorts);
  std::vector<int> all;
  for (int n = 1; n <= 256; ++n) all.push_back(n);
  testdev::SetDatabase(all);
  int reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(reboot, 1);
  EXPECT_EQ(ManagementHandle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(testdev::CountClassDevices(), testdrv::kPorts + 3) << "one device per pass";
}

// A caller's flag that is already set stays set, on the first call (scan) and on a later one
// (update of the existing devices); a clear flag stays clear when nothing needs a restart.
TEST(Restart, LibraryNeverClearsTheFlag) {
  int reboot = 1;
  ASSERT_EQ(InitDevice(&reboot), 0);
  ASSERT_NE(ManagementHandle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(reboot, 1) << "first call";
  reboot = 1;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(reboot, 1) << "later call";
  reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(reboot, 0) << "nothing here needs a restart";
}

}  // namespace
