// The process-wide state behind Setting.dll: devices, models, failure plan, delays and call log.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "device.h"

namespace settingsim {

struct Model {
  uint32_t code = 0;
  std::string text;
};

struct LogItem {
  SettingSimLogEntry entry;
  std::vector<uint8_t> data;
};

class Simulator;

// One device call in progress, with the state lock held: gathers its log entry.
class CallContext {
 public:
  CallContext(Simulator& sim, int call, int use, bool injected);

  // Reads the identifier (at most the 20 bytes of the field) and finds the device, or NULL.
  SimDevice* FindDevice(const zenta::DeviceEntry* device);
  const Model* FindModel(int32_t modelId);
  // True when this use was set to fail: the call must then return 0 and write nothing.
  bool Injected() const { return injected_; }
  void KeepData(const void* bytes, size_t size);

  SettingSimLogEntry entry;
  std::vector<uint8_t> data;

 private:
  Simulator& sim_;
  bool injected_;
};

class Simulator {
 public:
  static Simulator& Get();

  // Runs a device call: counts the use, sleeps its delay, then runs `body` under the lock and logs.
  template <typename Body>
  int Run(int call, Body body) {
    int use, delay;
    bool injected;
    {
      std::lock_guard<std::mutex> hold(lock_);
      use = ++uses_[call];
      injected = failAlways_[call] || failOn_[call].count(use) != 0;
      delay = delayMs_[call];
    }
    if (delay > 0) SleepMs(delay);
    std::lock_guard<std::mutex> hold(lock_);
    CallContext context(*this, call, use, injected);
    const int result = body(context);
    context.entry.Returned = result;
    log_.push_back(LogItem{context.entry, std::move(context.data)});
    return result;
  }

  // Runs a control function under the lock.
  template <typename Body>
  auto Locked(Body body) {
    std::lock_guard<std::mutex> hold(lock_);
    return body(*this);
  }

  void Reset();
  SimDevice* FindDevice(const std::string& identifier);
  bool AddDevice(const SettingSimDevice& identity);
  bool RemoveDevice(const std::string& identifier);
  void SetModel(int32_t modelId, uint32_t code, const std::string& text);
  const Model* FindModel(int32_t modelId) const;

  bool FailOn(int call, int n);
  bool FailAlways(int call, bool on);
  bool SetDelay(int call, int delayMs);
  int UseCount(int call) const;

  const std::vector<LogItem>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

 private:
  static void SleepMs(int ms);

  std::mutex lock_;
  std::map<std::string, std::unique_ptr<SimDevice>> devices_;
  std::map<int32_t, Model> models_;
  int uses_[SettingSimCall_Count] = {};
  bool failAlways_[SettingSimCall_Count] = {};
  std::set<int> failOn_[SettingSimCall_Count];
  int delayMs_[SettingSimCall_Count] = {};
  std::vector<LogItem> log_;
};

inline bool ValidCall(int call) { return call >= 0 && call < SettingSimCall_Count; }

}  // namespace settingsim
