// Loads a plug-in DLL and calls its ten exports the way the real host does: standard calling
// convention, DeviceEntry records, the host's window object handed over with SetParentWnd.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "zenta/records.h"

namespace testhost {

// The ten exports, in ordinal order (plain names 1 to 10, decorated names 11 to 20).
enum class Export {
  BatchSetting1,
  BatchSetting2,
  DefaultSetting,
  QueryStatus,
  QuicklySetting,
  SetMessageListbox,
  SetParentWnd,
  SetWebPwd,
  Setting1,
  Setting2,
};
constexpr int kExportCount = 10;

struct ExportNames {
  Export id;
  const char* plain;      // "Setting1"
  const char* decorated;  // "_Setting1@4"
  int argumentBytes;      // what the export pops off the stack
};

const ExportNames& NamesOf(Export e);
// Finds an export by its plain or decorated name.
bool ExportByName(const std::string& name, Export* e);
// True for the exports that take one DeviceEntry (the six single-device operations).
bool TakesOneEntry(Export e);
bool TakesEntryArray(Export e);

class Plugin {
 public:
  // Loads the DLL with LoadLibrary and resolves every export under both names. Fails (NULL, with
  // the reason in *error) when the DLL does not load, a name is missing or the two names of an
  // export lead to different addresses.
  static std::unique_ptr<Plugin> Load(const std::string& path, std::string* error);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  HMODULE Module() const { return module_; }
  // The export's address; Load checked that its plain and decorated names both lead here.
  FARPROC Address(Export e) const { return addresses_[static_cast<int>(e)]; }

  // Each call returns false when the export left the stack unbalanced (it did not pop exactly its
  // arguments as the standard convention requires); the caller's stack is restored either way.
  bool Call(Export e, zenta::DeviceEntry* entry);                    // one-entry operations
  bool CallBatch(Export e, zenta::DeviceEntry* entries, int count);  // BatchSetting1/2
  bool SetParentWnd(void* hostWindowObject);
  bool SetMessageListbox(void* value);

  bool Setting1(zenta::DeviceEntry* e) { return Call(Export::Setting1, e); }
  bool Setting2(zenta::DeviceEntry* e) { return Call(Export::Setting2, e); }
  bool DefaultSetting(zenta::DeviceEntry* e) { return Call(Export::DefaultSetting, e); }
  bool QueryStatus(zenta::DeviceEntry* e) { return Call(Export::QueryStatus, e); }
  bool QuicklySetting(zenta::DeviceEntry* e) { return Call(Export::QuicklySetting, e); }
  bool SetWebPwd(zenta::DeviceEntry* e) { return Call(Export::SetWebPwd, e); }
  bool BatchSetting1(zenta::DeviceEntry* e, int n) { return CallBatch(Export::BatchSetting1, e, n); }
  bool BatchSetting2(zenta::DeviceEntry* e, int n) { return CallBatch(Export::BatchSetting2, e, n); }

  // Bytes the last call left on the stack (0 for a well-behaved export).
  int LastStackImbalance() const { return lastImbalance_; }

 private:
  explicit Plugin(HMODULE module) : module_(module) {}
  bool Invoke(Export e, const uint32_t* args, int count);

  HMODULE module_;
  FARPROC addresses_[kExportCount] = {};
  int lastImbalance_ = 0;
};

// Calls a function with the given 32-bit arguments pushed right to left, as a standard-convention
// caller does, and returns how many bytes the callee left on the stack (0 when it popped exactly
// count * 4 bytes). The stack is restored afterwards either way.
int CallStdcall(const void* function, const uint32_t* args, int count);

}  // namespace testhost
