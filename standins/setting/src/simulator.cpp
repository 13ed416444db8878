/*
 * Holds the simulated devices, their models and the plan of failures and delays, and builds the
 * log entry of a running call. A CallContext starts with neutral values; its lookups note what was
 * asked before they pass the question to the Simulator. The Simulator methods here take no lock
 * themselves: callers reach them through Run or Locked, which hold it. That mutex is not
 * recursive, so a body must not enter Run or Locked again.
 */
#include "simulator.h"

#include <windows.h>

#include <cstring>

namespace settingsim {

CallContext::CallContext(Simulator& sim, int call, int use, bool injected) : sim_(sim), injected_(injected) {
  memset(&entry, 0, sizeof entry);
  entry.Call = call;
  entry.Use = use;
  // -1 marks values that the call did not supply, so that a logged 0 is a real 0.
  entry.ModelId = entry.NetCount = entry.SocketCount = entry.PortCount = -1;
  entry.BufferSize = entry.TimeoutMs = -1;
  entry.Text1Terminated = entry.Text2Terminated = -1;
  entry.Injected = injected ? 1 : 0;
}

SimDevice* CallContext::FindDevice(const zenta::DeviceEntry* device) {
  if (!device) return nullptr;
  const std::string identifier = FieldText(device->Identifier, sizeof device->Identifier);
  // Noted before the lookup, so an unknown identifier is logged too.
  memcpy(entry.Identifier, identifier.data(), identifier.size());
  return sim_.FindDevice(identifier);
}

const Model* CallContext::FindModel(int32_t modelId) {
  entry.ModelId = modelId;
  return sim_.FindModel(modelId);
}

void CallContext::KeepData(const void* bytes, size_t size) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  data.insert(data.end(), b, b + size);
  // The total so far, as several blocks may be appended in one call.
  entry.DataSize = static_cast<int32_t>(data.size());
}

Simulator& Simulator::Get() {
  static Simulator instance;
  return instance;
}

void Simulator::Reset() {
  devices_.clear();
  models_.clear();
  for (int c = 0; c < SettingSimCall_Count; ++c) {
    uses_[c] = 0;
    failAlways_[c] = false;
    failOn_[c].clear();
    delayMs_[c] = 0;
  }
  log_.clear();
}

SimDevice* Simulator::FindDevice(const std::string& identifier) {
  auto it = devices_.find(identifier);
  return it == devices_.end() ? nullptr : it->second.get();
}

bool Simulator::AddDevice(const SettingSimDevice& identity) {
  if (!ValidIdentity(identity)) return false;
  auto device = std::make_unique<SimDevice>(identity);
  SetModel(identity.ModelId, identity.ModelCode, FieldText(identity.ModelText, sizeof identity.ModelText));
  // An identifier already present gets the new device in place of the old one, which is destroyed;
  // pointers to it become invalid.
  devices_[FieldText(identity.Identifier, sizeof identity.Identifier)] = std::move(device);
  return true;
}

bool Simulator::RemoveDevice(const std::string& identifier) { return devices_.erase(identifier) != 0; }

void Simulator::SetModel(int32_t modelId, uint32_t code, const std::string& text) {
  models_[modelId] = Model{code, text};
}

const Model* Simulator::FindModel(int32_t modelId) const {
  auto it = models_.find(modelId);
  return it == models_.end() ? nullptr : &it->second;
}

bool Simulator::FailOn(int call, int n) {
  // Uses count from 1, because Run increments the counter before it looks in this set.
  if (!ValidCall(call) || n < 1) return false;
  failOn_[call].insert(n);
  return true;
}

bool Simulator::FailAlways(int call, bool on) {
  if (!ValidCall(call)) return false;
  failAlways_[call] = on;
  return true;
}

bool Simulator::SetDelay(int call, int delayMs) {
  if (!ValidCall(call) || delayMs < 0) return false;
  delayMs_[call] = delayMs;
  return true;
}

int Simulator::UseCount(int call) const { return ValidCall(call) ? uses_[call] : -1; }

void Simulator::SleepMs(int ms) { Sleep(static_cast<DWORD>(ms)); }

}  // namespace settingsim
