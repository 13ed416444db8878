// The SettingSim_* control functions for tests and the demo host (never used by a plug-in).
#include <algorithm>
#include <cstring>

#include "pattern.h"
#include "simulator.h"

using namespace zenta;
using settingsim::FieldText;
using settingsim::SimDevice;
using settingsim::Simulator;

namespace {

// Cuts the identifier to at most 20 bytes, so a full-width field without a NUL works as a key too.
// NULL becomes the empty key, the same one that ValidIdentity refuses for a device.
std::string Key(const char* identifier) { return identifier ? FieldText(identifier, 20) : std::string(); }

// A control-side array argument: NULL with count 0 leaves that kind alone.
template <typename Record>
bool Skipped(const Record* records, int count) {
  // NULL with a nonzero count is not a skip; it falls through to the callers' checks and is
  // refused there.
  return !records && count == 0;
}

// Writes a whole record set; every given array must match the device's count.
template <typename Records, typename Net, typename Socket, typename Port>
bool WriteAll(Records& target, const Net* net, int netCount, const Socket* sockets, int socketCount, const Port* ports,
              int portCount) {
  // The sign test comes before the cast to size_t, where a negative count would turn into a huge
  // one. A shorter array is refused as well: 23 sockets do not fit a device that has 24.
  auto fits = [](const auto* records, int count, size_t size) {
    return Skipped(records, count) || (records && count >= 0 && static_cast<size_t>(count) == size);
  };
  // All three kinds are checked before the first copy, so a refused call leaves the target exactly
  // as it was.
  if (!fits(net, netCount, target.net.size()) || !fits(sockets, socketCount, target.sockets.size()) ||
      !fits(ports, portCount, target.ports.size()))
    return false;
  // A pointer that is NULL here has passed as skipped, so the target keeps its present records of
  // that kind.
  if (net) std::copy(net, net + netCount, target.net.begin());
  if (sockets) std::copy(sockets, sockets + socketCount, target.sockets.begin());
  if (ports) std::copy(ports, ports + portCount, target.ports.begin());
  return true;
}

// Copies from the front and cuts a count that is too large: asking for 30 of 24 records copies 24
// and still succeeds. The caller is not told the number, so it has to know the device's counts.
template <typename Record>
bool CopyOut(const std::vector<Record>& records, Record* out, int count) {
  if (count < 0 || (count > 0 && !out)) return false;
  const int n = std::min(count, static_cast<int>(records.size()));
  std::copy(records.begin(), records.begin() + n, out);
  return true;
}

// Works through net, sockets and ports in that order and stops at the first bad argument. Buffers
// earlier in the order may already be filled when it returns false, so callers should use the
// output only after success.
template <typename Records, typename Net, typename Socket, typename Port>
bool ReadAll(const Records& source, Net* net, int netCount, Socket* sockets, int socketCount, Port* ports,
             int portCount) {
  return CopyOut(source.net, net, netCount) && CopyOut(source.sockets, sockets, socketCount) &&
         CopyOut(source.ports, ports, portCount);
}

// Indexed by SettingSimCall, so the order must follow that enum. A call added to the enum without
// a name here would leave a null pointer in the last slot.
const char* const kCallNames[SettingSimCall_Count] = {"GetZentaSetting", "SetZentaSetting", "ApplySetting",
                                                      "GetZentaStatus",  "GetDeviceInfo",   "GetZentaModelInfo",
                                                      "GetModelString",  "SetZentaName",    "SetWebPassword"};

}  // namespace

void __cdecl SettingSim_Reset(void) {
  // Access to the shared simulator goes through Locked here and below. Pointers and references
  // obtained inside a lambda belong to that lambda, since another thread may remove the device or
  // clear the log once it ends.
  Simulator::Get().Locked([](Simulator& s) { s.Reset(); });
}

void __cdecl SettingSim_DefaultDevice(SettingSimDevice* device, const char* identifier) {
  if (!device) return;
  // Clearing everything first leaves the web password empty and the unused tails of the text
  // fields zero.
  memset(device, 0, sizeof *device);
  SetText(device->Identifier, identifier ? identifier : "");
  device->ModelId = 1;
  device->ModelCode = 0x1A;
  SetText(device->ModelText, "Zenta-AmbrelQx");
  SetText(device->MacAddress, "00-1A-2B-3C-4D-5E");
  device->FirmwareVersion = 0x01020304;
  SetText(device->Name, "Zenta");
  device->NetCount = 1;
  // With 4 ports this gives 24 / 4 = 6 connections per port when StartingSettings spreads the
  // sockets.
  device->SocketCount = 24;
  device->PortCount = 4;
}

int __cdecl SettingSim_AddDevice(const SettingSimDevice* device) {
  if (!device) return 0;
  return Simulator::Get().Locked([&](Simulator& s) { return s.AddDevice(*device) ? 1 : 0; });
}

int __cdecl SettingSim_UpdateDevice(const SettingSimDevice* device) {
  if (!device) return 0;
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(device->Identifier));
    // The record vectors were sized from the counts at creation, and WriteAll compares against
    // those sizes. Letting a count change here would make the identity disagree with the records.
    if (!d || device->NetCount != d->identity.NetCount || device->SocketCount != d->identity.SocketCount ||
        device->PortCount != d->identity.PortCount)
      return 0;
    // Replaces the whole identity, name and web password included. To change one field, read the
    // device with SettingSim_GetDevice first and pass the edited copy.
    d->identity = *device;
    // The model's code and text are also registered under the ModelId, apart from the device, so
    // they must be refreshed here. Other devices with this ModelId get the new answers too.
    s.SetModel(device->ModelId, device->ModelCode, FieldText(device->ModelText, sizeof device->ModelText));
    return 1;
  });
}

int __cdecl SettingSim_GetDevice(const char* identifier, SettingSimDevice* device) {
  if (!device) return 0;
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    if (!d) return 0;
    *device = d->identity;
    return 1;
  });
}

int __cdecl SettingSim_RemoveDevice(const char* identifier) {
  return Simulator::Get().Locked([&](Simulator& s) { return s.RemoveDevice(Key(identifier)) ? 1 : 0; });
}

int __cdecl SettingSim_SetModel(int32_t modelId, uint32_t modelCode, const char* modelText) {
  Simulator::Get().Locked([&](Simulator& s) { s.SetModel(modelId, modelCode, modelText ? modelText : ""); });
  return 1;
}

int __cdecl SettingSim_SetSettings(const char* identifier, int state, const NetSetting* net, int netCount,
                                   const SocketSetting* sockets, int socketCount, const PortSetting* ports,
                                   int portCount) {
  // An unknown state is refused before the lock is taken; otherwise the code below would treat it
  // as pending.
  if (state != SettingSimState_Applied && state != SettingSimState_Pending) return 0;
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    if (!d) return 0;
    if (state == SettingSimState_Applied) {
      if (!WriteAll(d->applied, net, netCount, sockets, socketCount, ports, portCount)) return 0;
      // Bringing pending level with applied and dropping the flag discards an unapplied write, so
      // a later Apply cannot bring it back over these records.
      d->pending = d->applied;
      d->hasPending = false;
      return 1;
    }
    // Works on a copy that starts from what is already pending, or else from the applied records,
    // so skipped kinds keep their latest values. PendingForWrite is not used because it raises
    // hasPending at once, and a call that WriteAll refuses must not leave the device marked as
    // pending.
    settingsim::SettingRecords pending = d->hasPending ? d->pending : d->applied;
    if (!WriteAll(pending, net, netCount, sockets, socketCount, ports, portCount)) return 0;
    d->pending = pending;
    // Set even when all three kinds were skipped, so such a call still leaves something for Apply
    // to take over.
    d->hasPending = true;
    return 1;
  });
}

int __cdecl SettingSim_GetSettings(const char* identifier, int state, NetSetting* net, int netCount,
                                   SocketSetting* sockets, int socketCount, PortSetting* ports, int portCount) {
  if (state != SettingSimState_Applied && state != SettingSimState_Pending) return 0;
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    if (!d) return 0;
    // The && binds tighter than the ?:, so pending is chosen only when it is asked for and
    // present. Both branches name existing objects of one type, so the reference binds without
    // copying the records.
    const settingsim::SettingRecords& source =
        state == SettingSimState_Pending && d->hasPending ? d->pending : d->applied;
    return ReadAll(source, net, netCount, sockets, socketCount, ports, portCount) ? 1 : 0;
  });
}

int __cdecl SettingSim_HasPending(const char* identifier) {
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    return d ? (d->hasPending ? 1 : 0) : -1;
  });
}

int __cdecl SettingSim_SetStatus(const char* identifier, const NetStatus* net, int netCount,
                                 const SocketStatus* sockets, int socketCount, const PortStatus* ports, int portCount) {
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    // The device test runs first, so WriteAll never sees a null pointer. Status has no pending
    // stage: the new records replace the old ones at once.
    return d && WriteAll(d->status, net, netCount, sockets, socketCount, ports, portCount) ? 1 : 0;
  });
}

int __cdecl SettingSim_GetStatus(const char* identifier, NetStatus* net, int netCount, SocketStatus* sockets,
                                 int socketCount, PortStatus* ports, int portCount) {
  return Simulator::Get().Locked([&](Simulator& s) {
    SimDevice* d = s.FindDevice(Key(identifier));
    return d && ReadAll(d->status, net, netCount, sockets, socketCount, ports, portCount) ? 1 : 0;
  });
}

uint8_t __cdecl SettingSim_Pattern(int kind, int recordIndex, int offset) {
  // Needs no lock, as the value depends on the arguments alone. By the header's formula, kind 1,
  // record 2, offset 3 gives 37 + 22 + 3 = 62, and so 0xBE.
  return settingsim::PatternByte(kind, recordIndex, static_cast<size_t>(offset));
}

int __cdecl SettingSim_FillPattern(int kind, int recordIndex, void* record) {
  return settingsim::FillPattern(kind, recordIndex, record) ? 1 : 0;
}

int __cdecl SettingSim_FailOn(int call, int n) {
  return Simulator::Get().Locked([&](Simulator& s) { return s.FailOn(call, n) ? 1 : 0; });
}

int __cdecl SettingSim_FailAlways(int call, int on) {
  return Simulator::Get().Locked([&](Simulator& s) { return s.FailAlways(call, on != 0) ? 1 : 0; });
}

int __cdecl SettingSim_SetDelay(int call, int delayMs) {
  return Simulator::Get().Locked([&](Simulator& s) { return s.SetDelay(call, delayMs) ? 1 : 0; });
}

int __cdecl SettingSim_UseCount(int call) {
  return Simulator::Get().Locked([&](Simulator& s) { return s.UseCount(call); });
}

int __cdecl SettingSim_LogCount(void) {
  return Simulator::Get().Locked([](Simulator& s) { return static_cast<int>(s.Log().size()); });
}

int __cdecl SettingSim_GetLogEntry(int index, SettingSimLogEntry* entry) {
  if (!entry) return 0;
  return Simulator::Get().Locked([&](Simulator& s) {
    // The negative test must come first, because the cast would turn -1 into a very large index.
    if (index < 0 || static_cast<size_t>(index) >= s.Log().size()) return 0;
    *entry = s.Log()[index].entry;
    return 1;
  });
}

int __cdecl SettingSim_GetLogData(int index, void* buffer, int size) {
  return Simulator::Get().Locked([&](Simulator& s) {
    if (index < 0 || static_cast<size_t>(index) >= s.Log().size()) return -1;
    const std::vector<uint8_t>& data = s.Log()[index].data;
    // A negative size counts as 0, and a size above the kept data is cut to it. NULL is refused
    // only when there are bytes to copy, so passing size 0 merely checks that the entry exists.
    const int n = std::min(std::max(size, 0), static_cast<int>(data.size()));
    if (n > 0 && !buffer) return -1;
    if (n > 0) memcpy(buffer, data.data(), n);
    return n;
  });
}

void __cdecl SettingSim_ClearLog(void) {
  Simulator::Get().Locked([](Simulator& s) { s.ClearLog(); });
}

// The returned text is a string literal: it stays valid after a reset and must not be freed.
const char* __cdecl SettingSim_CallName(int call) { return settingsim::ValidCall(call) ? kCallNames[call] : "?"; }
