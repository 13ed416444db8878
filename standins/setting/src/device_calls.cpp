// The nine calls of the device library, acting on the simulated devices. The declarations in
// setting_api.h are the plug-ins' import declarations; these definitions replace them, and
// setting.def exports them under their exact decorated names.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "pattern.h"
#include "simulator.h"
#include "zenta/setting_api.h"

#pragma GCC diagnostic ignored "-Wattributes"  // defining what setting_api.h declares dllimport

using namespace zenta;
using settingsim::CallContext;
using settingsim::SimDevice;
using settingsim::Simulator;

namespace {

// One array argument of a read call: the caller's buffer and its in/out count.
template <typename Record>
struct ReadArray {
  // The caller owns both pointers. Either may be null, and the count is read and written through
  // its pointer, so it changes in the caller's own variable.
  Record* buffer;
  int* count;

  // A null count stands for zero records, so a caller can leave an array out by passing null for
  // both pointers.
  int Wanted() const { return count ? *count : 0; }
  // A negative count is refused, while a null buffer is accepted as long as no records are wanted.
  bool Valid() const { return Wanted() >= 0 && (Wanted() == 0 || buffer); }
  // Copies at most the wanted number of records and tells the caller how many it got.
  void Fill(const std::vector<Record>& records) const {
    // The smaller number wins. With 5 records held, a caller wanting 8 gets 5 and its count
    // becomes 5; one wanting 2 gets the first 2 and is not told that more exist.
    const int n = std::min(Wanted(), static_cast<int>(records.size()));
    if (n > 0) memcpy(buffer, records.data(), n * sizeof(Record));
    if (count) *count = n;
  }
};

// Must run before Fill, which overwrites the caller's counts, so that the log keeps what was asked
// for. A null count pointer is logged as -1, which keeps it apart from a request for 0 records.
template <typename Net, typename Socket, typename Port>
void LogCounts(CallContext& c, const ReadArray<Net>& net, const ReadArray<Socket>& sockets,
               const ReadArray<Port>& ports) {
  c.entry.NetCount = net.count ? *net.count : -1;
  c.entry.SocketCount = sockets.count ? *sockets.count : -1;
  c.entry.PortCount = ports.count ? *ports.count : -1;
}

// What an injected failure of a read leaves in the caller's buffers: nothing, or what a
// successful read would have filled (a device that answered and was lost before the call ended).
enum class FailedRead { WritesNothing, FillsBuffers };

// GetZentaSetting and GetZentaStatus: fill the caller's arrays from one record set of the device.
template <typename Records, typename Net, typename Socket, typename Port>
int ReadRecords(CallContext& c, SimDevice* d, const Records& (*pick)(const SimDevice&), const ReadArray<Net>& net,
                const ReadArray<Socket>& sockets, const ReadArray<Port>& ports, FailedRead failed) {
  LogCounts(c, net, sockets, ports);
  if (!d || !net.Valid() || !sockets.Valid() || !ports.Valid()) return 0;
  if (c.Injected() && failed == FailedRead::WritesNothing) return 0;
  const Records& records = pick(*d);
  net.Fill(records.net);
  sockets.Fill(records.sockets);
  ports.Fill(records.ports);
  return c.Injected() ? 0 : 1;
}

// Reads use the applied records, so values from SetZentaSetting stay invisible here while they are
// still pending.
const settingsim::SettingRecords& AppliedSettings(const SimDevice& d) { return d.applied; }
const settingsim::StatusRecords& Status(const SimDevice& d) { return d.status; }

// The limit is the device's own record count, which keeps Overwrite inside its vector: with 4
// records held, 0 to 4 pass and 5 or -1 fail. The sign is tested first because a negative count
// cast to size_t would become huge.
template <typename Record>
bool ValidWrite(const Record* records, int count, size_t deviceCount) {
  return count >= 0 && static_cast<size_t>(count) <= deviceCount && (count == 0 || records);
}

// Replaces the first `count` records and leaves the later ones as they are; the vector is not
// resized. ValidWrite must have accepted the count before.
template <typename Record>
void Overwrite(std::vector<Record>& target, const Record* records, int count) {
  if (count > 0) memcpy(target.data(), records, count * sizeof(Record));
}

// Reads a text argument of a 20-byte field: up to its NUL, never past the field.
bool ReadText(const char* text, char (&logged)[21], int32_t* terminated) {
  // A null text leaves both outputs alone, so the log entry keeps its empty text and the -1 set by
  // CallContext.
  if (!text) return false;
  // "abc" gives n = 3 and terminated = 1. Twenty characters without a NUL give n = 20 and
  // terminated = 0, and the text's 21st byte is not read because the bound is tested first.
  size_t n = 0;
  while (n < 20 && text[n]) ++n;
  memcpy(logged, text, n);
  logged[n] = '\0';
  *terminated = n < 20 ? 1 : 0;
  return true;
}

// How many of the `size` bytes from `at` can be read, stopping at the first page that cannot.
size_t ReadableBytes(const void* at, size_t size) {
  const auto* p = static_cast<const uint8_t*>(at);
  size_t readable = 0;
  // VirtualQuery describes one run of like pages at a time, so a record that crosses into another
  // region takes several rounds. For 30 bytes with 10 left in the first region, the rounds add 10
  // and then 20. A null address gives 0.
  while (p && readable < size) {
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(p + readable, &region, sizeof(region)) || region.State != MEM_COMMIT ||
        (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) || region.Protect == 0)
      break;
    const size_t left = static_cast<size_t>(static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize -
                                            (p + readable));
    readable += std::min(left, size - readable);
  }
  return readable;
}

}  // namespace

int __stdcall GetZentaSetting(DeviceEntry* device, NetSetting* net, int* netCount, SocketSetting* sockets,
                              int* socketCount, PortSetting* ports, int* portCount, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_GetZentaSetting, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    return ReadRecords(c, c.FindDevice(device), AppliedSettings, ReadArray<NetSetting>{net, netCount},
                       ReadArray<SocketSetting>{sockets, socketCount}, ReadArray<PortSetting>{ports, portCount},
                       FailedRead::WritesNothing);
  });
}

int __stdcall GetZentaStatus(DeviceEntry* device, NetStatus* net, int* netCount, SocketStatus* sockets,
                             int* socketCount, PortStatus* ports, int* portCount, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_GetZentaStatus, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    // The record passed in the DeviceEntry's place, whole: as far as it can be read.
    c.KeepData(device, ReadableBytes(device, sizeof(DeviceEntry)));
    return ReadRecords(c, c.FindDevice(device), Status, ReadArray<NetStatus>{net, netCount},
                       ReadArray<SocketStatus>{sockets, socketCount}, ReadArray<PortStatus>{ports, portCount},
                       FailedRead::FillsBuffers);
  });
}

int __stdcall SetZentaSetting(DeviceEntry* device, NetSetting* net, int netCount, SocketSetting* sockets,
                              int socketCount, PortSetting* ports, int portCount, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_SetZentaSetting, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    c.entry.NetCount = netCount;
    c.entry.SocketCount = socketCount;
    c.entry.PortCount = portCount;
    SimDevice* d = c.FindDevice(device);
    // Counts are checked before KeepData multiplies them, since a negative count would turn into
    // an enormous size.
    if (!d || !ValidWrite(net, netCount, d->applied.net.size()) ||
        !ValidWrite(sockets, socketCount, d->applied.sockets.size()) ||
        !ValidWrite(ports, portCount, d->applied.ports.size()))
      return 0;
    // The three arrays are stored end to end in the log data; the counts in the entry tell where
    // each one starts.
    c.KeepData(net, netCount * sizeof(NetSetting));
    c.KeepData(sockets, socketCount * sizeof(SocketSetting));
    c.KeepData(ports, portCount * sizeof(PortSetting));
    // Tested only after the data is kept, so a planned failure still logs what was sent but leaves
    // the pending records unchanged.
    if (c.Injected()) return 0;
    settingsim::SettingRecords& pending = d->PendingForWrite();
    Overwrite(pending.net, net, netCount);
    Overwrite(pending.sockets, sockets, socketCount);
    Overwrite(pending.ports, ports, portCount);
    return 1;
  });
}

int __stdcall ApplySetting(DeviceEntry* device, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_ApplySetting, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    SimDevice* d = c.FindDevice(device);
    if (c.Injected() || !d) return 0;
    d->Apply();
    return 1;
  });
}

int __stdcall GetDeviceInfo(DeviceEntry* device, DeviceInfo* info, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_GetDeviceInfo, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    SimDevice* d = c.FindDevice(device);
    if (c.Injected() || !d || !info) return 0;
    // Clearing comes first, then the known fields, then the pattern over the unread tail, so no
    // bytes of the caller's old record remain.
    memset(info, 0, sizeof *info);
    SetText(info->MacAddress, d->identity.MacAddress);
    info->ModelId = d->identity.ModelId;
    info->FirmwareVersion = d->identity.FirmwareVersion;
    settingsim::FillPattern(SettingSimKind_DeviceInfo, 0, info);
    return 1;
  });
}

int __stdcall GetZentaModelInfo(int modelId, ModelInfo* info) {
  return Simulator::Get().Run(SettingSimCall_GetZentaModelInfo, [&](CallContext& c) {
    const settingsim::Model* model = c.FindModel(modelId);
    if (c.Injected() || !model || !info) return 0;
    info->ModelCode = model->code;
    settingsim::FillPattern(SettingSimKind_ModelInfo, 0, info);
    return 1;
  });
}

int __stdcall GetModelString(int modelId, char* buffer, int bufferSize) {
  return Simulator::Get().Run(SettingSimCall_GetModelString, [&](CallContext& c) {
    c.entry.BufferSize = bufferSize;
    const settingsim::Model* model = c.FindModel(modelId);
    // The size is tested for being positive before the cast to size_t below.
    if (c.Injected() || !model || !buffer || bufferSize <= 0) return 0;
    CopyTextField(buffer, static_cast<size_t>(bufferSize), model->text.c_str());
    return 1;
  });
}

int __stdcall SetZentaName(DeviceEntry* device, const char* name, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_SetZentaName, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    SimDevice* d = c.FindDevice(device);
    // ReadText stands first in the condition so that the name is logged even when the call then
    // fails. A successful call changes the identity at once, without ApplySetting.
    if (!ReadText(name, c.entry.Text1, &c.entry.Text1Terminated) || c.Injected() || !d) return 0;
    SetText(d->identity.Name, c.entry.Text1);
    return 1;
  });
}

int __stdcall SetWebPassword(DeviceEntry* device, const char* first, const char* password, int timeoutMs) {
  return Simulator::Get().Run(SettingSimCall_SetWebPassword, [&](CallContext& c) {
    c.entry.TimeoutMs = timeoutMs;
    SimDevice* d = c.FindDevice(device);
    // Held in a variable instead of being tested at once, so that both texts reach the log even if
    // the first is null. Only the second text is stored in the device.
    const bool firstRead = ReadText(first, c.entry.Text1, &c.entry.Text1Terminated);
    if (!ReadText(password, c.entry.Text2, &c.entry.Text2Terminated) || !firstRead || c.Injected() || !d) return 0;
    SetText(d->identity.WebPassword, c.entry.Text2);
    return 1;
  });
}
