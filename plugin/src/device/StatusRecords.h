// One device's status records in the model's counts: the NetStatus, SocketStatus and PortStatus
// records, zero-filled on allocation and read from the device.
#pragma once
#include <memory>

#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

class StatusRecords {
 public:
  // Allocates zeroed records; Valid() is false when an allocation failed.
  explicit StatusRecords(const ModelProfile& model);
  bool Valid() const { return m_net && m_sockets && m_ports; }

  // Reads the device's status into the records; false when the device library fails.
  bool Read(const DeviceEntry& device, int timeoutMs);

  const NetStatus* Net() const { return m_net.get(); }
  const SocketStatus* Sockets() const { return m_sockets.get(); }
  const PortStatus* Ports() const { return m_ports.get(); }

 private:
  const ModelProfile* m_model;
  std::unique_ptr<NetStatus[]> m_net;
  std::unique_ptr<SocketStatus[]> m_sockets;
  std::unique_ptr<PortStatus[]> m_ports;
};

}  // namespace zenta
