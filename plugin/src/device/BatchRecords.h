// The records of one batch: a network record per device, and one set of socket and port records
// that every device receives.
#pragma once
#include <memory>

#include "device/WriteAndApply.h"
#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

class BatchRecords {
 public:
  // Allocates zeroed records for `deviceCount` devices; Valid() is false when a size overflows
  // or an allocation fails.
  BatchRecords(const ModelProfile& model, int deviceCount);
  bool Valid() const { return m_net && m_sockets && m_ports; }

  // The fixed starting values of a batch (no device is read); port p gets the device port
  // 8000 + p x `devicePortStep` in its first record, every other record k the port 8000 + k.
  void SetBatchDefaults(int devicePortStep);

  // After the pages have set each port's first record: a connection record that repeats a device
  // port another record holds moves up to the next free number, so that the device accepts in
  // Setting2 (whose check compares every record) what the batch wrote.
  void SeparateConnectionPorts();

  int DeviceCount() const { return m_deviceCount; }
  const ModelProfile& Model() const { return *m_model; }
  NetSetting* Net() { return m_net.get(); }
  SocketSetting* Sockets() { return m_sockets.get(); }
  PortSetting* Ports() { return m_ports.get(); }

 private:
  const ModelProfile* m_model;
  int m_deviceCount;
  std::unique_ptr<NetSetting[]> m_net;
  std::unique_ptr<SocketSetting[]> m_sockets;
  std::unique_ptr<PortSetting[]> m_ports;
};

class CPluginApp;

// Writes and applies the batch to every entry. Three attempts: up to three per device; a failed
// write gives that device up, a failed apply sets its result to 0 and retries. After a device's
// successful apply, `timeouts.entry0Again` (when nonzero) applies entry 0 once more; then the
// tail reports to that device's entry. Two writes: each device by the Batch variant where
// `timeouts.entry0Again` is nonzero, else by the Standard one.
void WriteBatch(DeviceEntry* entries, BatchRecords& records, BatchTimeouts timeouts, CPluginApp& app,
                WriteRule rule = WriteRule::ThreeAttempts);

}  // namespace zenta
