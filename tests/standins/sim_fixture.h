// A fresh simulated state with one AmbrelQx-like device "DEV-1" (1 / 24 / 4 records).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "setting_sim.h"
#include "zenta/setting_api.h"

namespace simtest {

using namespace zenta;

// Clears the whole record before setting the identifier, so tests that compare entries with memcmp
// do not meet stray bytes.
inline DeviceEntry Entry(const char* identifier) {
  DeviceEntry e;
  memset(&e, 0, sizeof e);
  SetText(e.Identifier, identifier);
  return e;
}

// The three setting arrays of a device, sized by its counts.
struct Settings {
  explicit Settings(const SettingSimDevice& d) : net(d.NetCount), sockets(d.SocketCount), ports(d.PortCount) {}
  std::vector<NetSetting> net;
  std::vector<SocketSetting> sockets;
  std::vector<PortSetting> ports;
};

// A function that returns a value cannot use ASSERT, so a failed lookup is recorded and the caller
// still goes on with the entry.
inline SettingSimLogEntry LogEntry(int index) {
  SettingSimLogEntry e;
  memset(&e, 0, sizeof e);
  EXPECT_EQ(1, SettingSim_GetLogEntry(index, &e)) << "log entry " << index;
  return e;
}

// Each test starts from a reset simulator. The device must be filled in before it is added, and
// its counts later size the buffers in Applied and Write.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingSim_Reset();
    SettingSim_DefaultDevice(&device, "DEV-1");
    ASSERT_EQ(1, SettingSim_AddDevice(&device));
    entry = Entry("DEV-1");
  }
  void TearDown() override { SettingSim_Reset(); }

  // Reads through the control side, which adds nothing to the call log.
  Settings Applied() {
    Settings s(device);
    EXPECT_EQ(1, SettingSim_GetSettings("DEV-1", SettingSimState_Applied, s.net.data(), device.NetCount,
                                        s.sockets.data(), device.SocketCount, s.ports.data(), device.PortCount));
    return s;
  }
  // Leaves the records pending; ApplySetting must follow before Applied shows them.
  int Write(Settings& s) {
    return SetZentaSetting(&entry, s.net.data(), device.NetCount, s.sockets.data(), device.SocketCount, s.ports.data(),
                           device.PortCount, 1000);
  }

  SettingSimDevice device;
  DeviceEntry entry;
};

// True when every byte in [begin, end) of a record holds the pattern for (kind, index).
inline ::testing::AssertionResult HoldsPattern(const void* record, int kind, int index, size_t begin, size_t end) {
  // Offsets count from the start of the record, not from begin.
  const auto* bytes = static_cast<const uint8_t*>(record);
  for (size_t at = begin; at < end; ++at)
    if (bytes[at] != SettingSim_Pattern(kind, index, static_cast<int>(at)))
      return ::testing::AssertionFailure()
             << "kind " << kind << " record " << index << " byte " << at << " is " << int(bytes[at]);
  return ::testing::AssertionSuccess();
}

}  // namespace simtest
