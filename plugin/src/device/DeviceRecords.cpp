/*
 * Allocates without throwing, so a failure shows only as a null pointer; callers check Valid()
 * before SetIndexFields, which writes through the arrays unchecked.
 */
#include "device/DeviceRecords.h"

#include <new>

namespace zenta {

DeviceRecords::DeviceRecords(const ModelProfile& model)
    : m_model(&model),
      m_net(new (std::nothrow) NetSetting()),
      m_sockets(new (std::nothrow) SocketSetting[model.SocketCount]()),
      m_ports(new (std::nothrow) PortSetting[model.PortSettingCount]()) {}

void DeviceRecords::SetIndexFields() {
  const int perPort = m_model->ConnectionsPerPort;
  for (int k = 0; k < SocketCount(); ++k) {
    // With 4 connections per port, record 6 becomes port 1, connection 2.
    m_sockets[k].PortIndex = k / perPort;
    m_sockets[k].ConnectionIndex = k % perPort;
  }
  // Port records past the device's serial ports travel all zero.
  for (int p = 0; p < m_model->PortCount; ++p) m_ports[p].PortIndex = p;
}

}  // namespace zenta
