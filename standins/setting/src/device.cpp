/*
 * Builds the records of a simulated device and moves its settings from pending to applied. The
 * constructor turns an identity into patterned starting settings, copies them as the pending set
 * and derives the status records from them. Later writes go to the pending set and reach the
 * applied one through Apply, while status stays as it is. The identity's counts size every vector,
 * so they must be in the range that ValidIdentity accepts before a device is constructed.
 */
#include "device.h"

#include <algorithm>
#include <cstring>

#include "pattern.h"

namespace settingsim {
namespace {

using namespace zenta;

// Zeroing comes first because FillPattern leaves the named fields alone; they would otherwise hold
// no defined text tails. Callers then set named fields only, which keeps the pattern intact.
template <typename Record>
std::vector<Record> PatternedRecords(int kind, int count) {
  std::vector<Record> records(count);
  for (int i = 0; i < count; ++i) {
    memset(&records[i], 0, sizeof(Record));
    FillPattern(kind, i, &records[i]);
  }
  return records;
}

SettingRecords StartingSettings(const SettingSimDevice& id) {
  SettingRecords s;
  s.net = PatternedRecords<NetSetting>(SettingSimKind_NetSetting, id.NetCount);
  for (NetSetting& n : s.net) {
    n.UseStaticIp = 1;
    SetText(n.Addr, "192.168.1.200");
    SetText(n.NetMask, "255.255.255.0");
    SetText(n.Gateway, "192.168.1.1");
    SetText(n.DNS, "192.168.1.1");
  }
  // The lower bound of 1 prevents a division by zero below when there are fewer sockets than
  // ports, as in 3 / 4 = 0. With 24 sockets on 4 ports it is 6, so socket 13 becomes port 2,
  // connection 1, with local port 4003.
  const int perPort = std::max(1, id.PortCount > 0 ? id.SocketCount / id.PortCount : id.SocketCount);
  s.sockets = PatternedRecords<SocketSetting>(SettingSimKind_SocketSetting, id.SocketCount);
  for (int k = 0; k < id.SocketCount; ++k) {
    SocketSetting& c = s.sockets[k];
    c.PortIndex = k / perPort;
    c.ConnectionIndex = k % perPort;
    c.WorkMode = 0;
    c.LocalPort = 4001 + c.PortIndex;
    SetText(c.PeerAddr, "0.0.0.0");
    c.PeerPort = 0;
    c.UseSocket = 1;
  }
  s.ports = PatternedRecords<PortSetting>(SettingSimKind_PortSetting, id.PortCount);
  for (int p = 0; p < id.PortCount; ++p) {
    PortSetting& port = s.ports[p];
    port.PortIndex = p;
    port.Baudrate = 9600;
    port.Databit = 8;
    port.Parity = 0;
    port.Stopbit = 1;
    port.FlowCtrl = 0;
    port.IntervalTimeout = 20;
    port.MaxFrameLength = 1000;
    port.WorkMode = 1;
  }
  return s;
}

// Status records that show the starting settings, no connection up.
StatusRecords MirroredStatus(const SettingRecords& s) {
  StatusRecords st;
  st.net = PatternedRecords<NetStatus>(SettingSimKind_NetStatus, static_cast<int>(s.net.size()));
  for (size_t i = 0; i < s.net.size(); ++i) {
    // Copies the full field width, zero tail included. The size is that of the status field, so
    // the setting field must be at least as wide.
    memcpy(st.net[i].Addr, s.net[i].Addr, sizeof st.net[i].Addr);
    memcpy(st.net[i].NetMask, s.net[i].NetMask, sizeof st.net[i].NetMask);
    memcpy(st.net[i].Gateway, s.net[i].Gateway, sizeof st.net[i].Gateway);
    memcpy(st.net[i].DNS, s.net[i].DNS, sizeof st.net[i].DNS);
  }
  st.sockets = PatternedRecords<SocketStatus>(SettingSimKind_SocketStatus, static_cast<int>(s.sockets.size()));
  for (size_t i = 0; i < s.sockets.size(); ++i) {
    st.sockets[i].WorkMode = s.sockets[i].WorkMode;
    st.sockets[i].LocalPort = s.sockets[i].LocalPort;
    st.sockets[i].UseSocket = s.sockets[i].UseSocket;
    st.sockets[i].Connected = 0;
  }
  st.ports = PatternedRecords<PortStatus>(SettingSimKind_PortStatus, static_cast<int>(s.ports.size()));
  for (size_t i = 0; i < s.ports.size(); ++i) {
    const PortSetting& p = s.ports[i];
    PortStatus& ps = st.ports[i];
    ps.Baudrate = p.Baudrate;
    ps.Databit = p.Databit;
    ps.Parity = p.Parity;
    ps.Stopbit = p.Stopbit;
    ps.FlowCtrl = p.FlowCtrl;
    ps.FlowState = 0;
    ps.IntervalTimeout = p.IntervalTimeout;
    ps.MaxFrameLength = p.MaxFrameLength;
    ps.WorkMode = p.WorkMode;
  }
  return st;
}

}  // namespace

SimDevice::SimDevice(const SettingSimDevice& id) : identity(id) {
  applied = StartingSettings(id);
  pending = applied;
  status = MirroredStatus(applied);
}

// Only the first write after an Apply starts from the applied records; later ones build on what is
// pending. The flag goes up before the caller has written anything, so arguments should be checked
// before this call.
SettingRecords& SimDevice::PendingForWrite() {
  if (!hasPending) pending = applied;
  hasPending = true;
  return pending;
}

void SimDevice::Apply() {
  if (hasPending) applied = pending;
  hasPending = false;
}

// The width is tested before the byte is read, so a field filled to its end without a NUL is never
// overrun.
std::string FieldText(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n]) ++n;
  return std::string(field, n);
}

// Both ends of the range are allowed: 0 and 256 pass, -1 and 257 do not.
bool ValidIdentity(const SettingSimDevice& id) {
  auto inRange = [](int32_t n) { return n >= 0 && n <= SETTINGSIM_MAX_RECORDS; };
  return !FieldText(id.Identifier, sizeof id.Identifier).empty() && inRange(id.NetCount) && inRange(id.SocketCount) &&
         inRange(id.PortCount);
}

}  // namespace settingsim
