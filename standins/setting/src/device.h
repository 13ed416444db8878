// One simulated device: its identity and its setting and status records.
#pragma once
#include <string>
#include <vector>

#include "setting_sim.h"

namespace settingsim {

template <typename Net, typename Socket, typename Port>
struct RecordSet {
  std::vector<Net> net;
  std::vector<Socket> sockets;
  std::vector<Port> ports;
};
using SettingRecords = RecordSet<zenta::NetSetting, zenta::SocketSetting, zenta::PortSetting>;
using StatusRecords = RecordSet<zenta::NetStatus, zenta::SocketStatus, zenta::PortStatus>;

struct SimDevice {
  // A device with the identity given and the starting records of setting_sim.h.
  explicit SimDevice(const SettingSimDevice& identity);

  // The pending records, to be written: starts as a copy of the applied ones when none are pending.
  SettingRecords& PendingForWrite();
  void Apply();

  SettingSimDevice identity;
  SettingRecords applied;
  SettingRecords pending;
  bool hasPending = false;
  StatusRecords status;
};

// A text field's contents up to its first NUL, never past the field.
std::string FieldText(const char* field, size_t width);

// True when each count lies in 0..SETTINGSIM_MAX_RECORDS and the identifier is not empty.
bool ValidIdentity(const SettingSimDevice& identity);

}  // namespace settingsim
