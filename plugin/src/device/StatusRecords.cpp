#include "device/StatusRecords.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "zenta/setting_api.h"

namespace zenta {

namespace {
// Copies the `filled` first records (as the library reported them, within the model's `count`).
template <typename Record>
void Keep(Record* live, const Record* read, int filled, int count) {
  const int n = std::min(std::max(filled, 0), count);
  if (n > 0) memcpy(live, read, static_cast<size_t>(n) * sizeof(Record));
}
}  // namespace

StatusRecords::Set::Set(const ModelProfile& model)
    : net(new (std::nothrow) NetStatus[model.NetCount]()),
      sockets(new (std::nothrow) SocketStatus[model.SocketCount]()),
      ports(new (std::nothrow) PortStatus[model.PortSettingCount]()) {}

StatusRecords::StatusRecords(const ModelProfile& model) : m_model(&model), m_live(model), m_scratch(model) {}

bool StatusRecords::Read(const DeviceEntry& device, int timeoutMs) {
  if (!Valid()) return false;
  const ModelProfile& m = *m_model;
  int netCount = m.NetCount, socketCount = m.SocketCount, portCount = m.PortSettingCount;
  if (!GetZentaStatus(const_cast<DeviceEntry*>(&device), m_scratch.net.get(), &netCount, m_scratch.sockets.get(),
                      &socketCount, m_scratch.ports.get(), &portCount, timeoutMs))
    return false;
  // What the library filled replaces the records; records past its counts stay as they were.
  Keep(m_live.net.get(), m_scratch.net.get(), netCount, m.NetCount);
  Keep(m_live.sockets.get(), m_scratch.sockets.get(), socketCount, m.SocketCount);
  Keep(m_live.ports.get(), m_scratch.ports.get(), portCount, m.PortSettingCount);
  return true;
}

}  // namespace zenta
