// One device's status records in the model's counts: the NetStatus, SocketStatus and PortStatus
// records, zero-filled on allocation and read from the device. A read goes into scratch records
// first: the records change only when the device library reports success, so a failed poll leaves
// them as the last successful one, whatever the library wrote before it failed.
#pragma once
#include <memory>

#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

class StatusRecords {
 public:
  // Allocates zeroed records; Valid() is false when an allocation failed.
  explicit StatusRecords(const ModelProfile& model);
  bool Valid() const { return m_live.Valid() && m_scratch.Valid(); }

  // Reads the device's status; false, with the records unchanged, when the device library fails.
  bool Read(const DeviceEntry& device, int timeoutMs);

  const NetStatus* Net() const { return m_live.net.get(); }
  const SocketStatus* Sockets() const { return m_live.sockets.get(); }
  const PortStatus* Ports() const { return m_live.ports.get(); }

 private:
  struct Set {
    explicit Set(const ModelProfile& model);
    bool Valid() const { return net && sockets && ports; }
    std::unique_ptr<NetStatus[]> net;
    std::unique_ptr<SocketStatus[]> sockets;
    std::unique_ptr<PortStatus[]> ports;
  };

  const ModelProfile* m_model;
  Set m_live;
  Set m_scratch;
};

}  // namespace zenta
