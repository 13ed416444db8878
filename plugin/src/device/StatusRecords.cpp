/*
 * Holds zeroed status records sized by the model and fills them with one library call. Until Read
 * succeeds, the contents are not a device's status.
 */
#include "device/StatusRecords.h"

#include <new>

#include "zenta/setting_api.h"

namespace zenta {

StatusRecords::StatusRecords(const ModelProfile& model)
    : m_model(&model),
      m_net(new (std::nothrow) NetStatus[model.NetCount]()),
      m_sockets(new (std::nothrow) SocketStatus[model.SocketCount]()),
      m_ports(new (std::nothrow) PortStatus[model.PortSettingCount]()) {}

bool StatusRecords::Read(const DeviceEntry& device, int timeoutMs) {
  if (!Valid()) return false;
  // The library takes the counts by address, so it gets local copies and the shared model profile
  // cannot be altered through them.
  int netCount = m_model->NetCount, socketCount = m_model->SocketCount, portCount = m_model->PortSettingCount;
  return GetZentaStatus(const_cast<DeviceEntry*>(&device), m_net.get(), &netCount, m_sockets.get(), &socketCount,
                        m_ports.get(), &portCount, timeoutMs) != 0;
}

}  // namespace zenta
