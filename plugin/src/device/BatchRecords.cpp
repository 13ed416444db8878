#include "device/BatchRecords.h"

#include <cstdint>
#include <new>
#include <set>

#include "device/WriteAndApply.h"
#include "zenta/setting_api.h"

namespace zenta {

namespace {
constexpr int kAttempts = 3;
constexpr int kBatchPort = 8000;
constexpr int kIntervalTimeout = 20, kMaxFrameLength = 1000, kStopbit = 1;

// A record array whose byte size must fit 32 bits, as the allocation in the field does.
template <typename T>
T* AllocateZeroed(int count) {
  // The count is widened to 64 bits before multiplying, so the product cannot wrap before it is
  // compared. A negative count is refused first, as the cast would turn it into a huge one. Zero
  // passes and gives an empty, non-null array.
  if (count < 0 || static_cast<uint64_t>(count) * sizeof(T) > UINT32_MAX) return nullptr;
  return new (std::nothrow) T[static_cast<size_t>(count)]();
}
}  // namespace

BatchRecords::BatchRecords(const ModelProfile& model, int deviceCount)
    : m_model(&model),
      m_deviceCount(deviceCount),
      m_net(AllocateZeroed<NetSetting>(deviceCount)),
      m_sockets(AllocateZeroed<SocketSetting>(model.SocketCount)),
      m_ports(AllocateZeroed<PortSetting>(model.PortSettingCount)) {}

void BatchRecords::SetBatchDefaults(int devicePortStep) {
  const int perPort = m_model->ConnectionsPerPort;
  const bool renumber = m_model->renumbersIndexFields;
  for (int k = 0; k < m_model->SocketCount; ++k) {
    SocketSetting& s = m_sockets[k];
    if (renumber) {
      s.PortIndex = k / perPort;
      s.ConnectionIndex = k % perPort;
    }
    s.WorkMode = 0;
    // The pages set each port's device port in its first record; the other connection records
    // are numbered 8000 + k as the quick setting and the defaults number them, so that they
    // never repeat a device port across the ports (Setting2 compares them all).
    s.LocalPort = k % perPort == 0 ? kBatchPort + (k / perPort) * devicePortStep : kBatchPort + k;
    s.PeerPort = kBatchPort;
    s.UseSocket = 0;
  }
  for (int j = 0; j < m_model->PortSettingCount; ++j) {
    PortSetting& p = m_ports[j];
    if (renumber) p.PortIndex = j;
    p.FlowCtrl = 0;
    p.Reserved32 = 0;
    p.IntervalTimeout = kIntervalTimeout;
    p.MaxFrameLength = kMaxFrameLength;
    p.Parity = 0;
    p.Stopbit = kStopbit;
  }
}

void BatchRecords::SeparateConnectionPorts() {
  const int perPort = m_model->ConnectionsPerPort;
  if (perPort < 2) return;
  std::set<int32_t> held;
  for (int k = 0; k < m_model->SocketCount; k += perPort) held.insert(m_sockets[k].LocalPort);
  for (int k = 0; k < m_model->SocketCount; ++k) {
    if (k % perPort == 0) continue;
    int32_t& port = m_sockets[k].LocalPort;
    while (held.count(port) && port < 65535) ++port;
    held.insert(port);
  }
}

void WriteBatch(DeviceEntry* entries, BatchRecords& records, BatchTimeouts timeouts, CPluginApp& app, WriteRule rule) {
  if (rule == WriteRule::TwoWrites) {
    const TwoWritesVariant variant = timeouts.entry0Again ? TwoWritesVariant::Batch : TwoWritesVariant::Standard;
    for (int i = 0; i < records.DeviceCount(); ++i)
      WriteTwice(entries[i], {&records.Net()[i], records.Sockets(), records.Ports()}, {timeouts.set, timeouts.apply},
                 variant, app, {&entries[0], timeouts.entry0Again});
    return;
  }
  const ModelProfile& model = records.Model();
  for (int i = 0; i < records.DeviceCount(); ++i) {
    DeviceEntry& entry = entries[i];
    NetSetting& net = records.Net()[i];
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (!SetZentaSetting(&entry, &net, 1, records.Sockets(), model.SocketCount, records.Ports(),
                           model.PortSettingCount, timeouts.set))
        break;  // this device is given up
      // A failed apply repeats the write too, since the next attempt starts from the top of the
      // loop. If all three applies fail, Result stays 0 and the loop moves on to the next device.
      if (!ApplySetting(&entry, timeouts.apply)) {
        entry.Result = 0;
        continue;
      }
      if (timeouts.entry0Again) ApplySetting(&entries[0], timeouts.entry0Again);
      ReportApplied(entry, net, app);
      break;
    }
  }
}

}  // namespace zenta
