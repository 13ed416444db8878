// One device's setting records in the model's counts: one NetSetting, PortCount x connections
// SocketSetting and the PortSetting records, zero-filled on allocation.
#pragma once
#include <memory>

#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

class DeviceRecords {
 public:
  // Allocates zeroed records; Valid() is false when the allocation failed.
  explicit DeviceRecords(const ModelProfile& model);
  bool Valid() const { return m_net && m_sockets && m_ports; }

  const ModelProfile& Model() const { return *m_model; }
  NetSetting& Net() { return *m_net; }
  const NetSetting& Net() const { return *m_net; }
  SocketSetting* Sockets() { return m_sockets.get(); }
  const SocketSetting* Sockets() const { return m_sockets.get(); }
  PortSetting* Ports() { return m_ports.get(); }
  const PortSetting* Ports() const { return m_ports.get(); }
  int SocketCount() const { return m_model->SocketCount; }
  int PortCount() const { return m_model->PortSettingCount; }

  // Sets the index fields from each record's position (port k / connections, connection k % connections);
  // of the port records only those of the device's serial ports are numbered.
  void SetIndexFields();

 private:
  const ModelProfile* m_model;
  std::unique_ptr<NetSetting> m_net;
  std::unique_ptr<SocketSetting[]> m_sockets;
  std::unique_ptr<PortSetting[]> m_ports;
};

}  // namespace zenta
