/*
 * Loads a plug-in DLL, resolves its ten exports and calls them with a check on the stack. Load
 * accepts a DLL only if both spellings of every export in kExports lead to one address. The call
 * methods turn their arguments into 32-bit words and pass them to Invoke, which records how far
 * the callee missed the expected stack level. The addresses are valid only while the Plugin lives,
 * as its destructor frees the module.
 */
#include "testhost/plugin.h"

#include <cstring>

namespace testhost {
namespace {

// NamesOf uses the enum value as the index, so the rows must stand in enum order. The number after
// @ is the bytes of arguments the callee pops: 8 for a pointer and a count, 4 for a single word.
const ExportNames kExports[kExportCount] = {
    {Export::BatchSetting1, "BatchSetting1", "_BatchSetting1@8", 8},
    {Export::BatchSetting2, "BatchSetting2", "_BatchSetting2@8", 8},
    {Export::DefaultSetting, "DefaultSetting", "_DefaultSetting@4", 4},
    {Export::QueryStatus, "QueryStatus", "_QueryStatus@4", 4},
    {Export::QuicklySetting, "QuicklySetting", "_QuicklySetting@4", 4},
    {Export::SetMessageListbox, "SetMessageListbox", "_SetMessageListbox@4", 4},
    {Export::SetParentWnd, "SetParentWnd", "_SetParentWnd@4", 4},
    {Export::SetWebPwd, "SetWebPwd", "_SetWebPwd@4", 4},
    {Export::Setting1, "Setting1", "_Setting1@4", 4},
    {Export::Setting2, "Setting2", "_Setting2@4", 4},
};

// Arguments travel as 32-bit stack words, which hold a whole pointer only in a 32-bit process.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

const ExportNames& NamesOf(Export e) { return kExports[static_cast<int>(e)]; }

// Accepts either spelling, "Setting1" or "_Setting1@4", with case significant; e is left alone
// when nothing matches.
bool ExportByName(const std::string& name, Export* e) {
  for (const ExportNames& names : kExports)
    if (name == names.plain || name == names.decorated) {
      *e = names.id;
      return true;
    }
  return false;
}

bool TakesOneEntry(Export e) {
  return !TakesEntryArray(e) && e != Export::SetMessageListbox && e != Export::SetParentWnd;
}
bool TakesEntryArray(Export e) { return e == Export::BatchSetting1 || e == Export::BatchSetting2; }

std::unique_ptr<Plugin> Plugin::Load(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) {
    *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  // From here the Plugin owns the module, so the early returns below also unload the DLL.
  std::unique_ptr<Plugin> plugin(new Plugin(module));
  for (const ExportNames& names : kExports) {
    FARPROC plain = GetProcAddress(module, names.plain);
    FARPROC decorated = GetProcAddress(module, names.decorated);
    if (!plain || !decorated) {
      *error = path + " does not export " + (plain ? names.decorated : names.plain);
      return nullptr;
    }
    if (plain != decorated) {
      *error = path + ": " + names.plain + " and " + names.decorated + " lead to different code";
      return nullptr;
    }
    plugin->addresses_[static_cast<int>(names.id)] = plain;
  }
  return plugin;
}

Plugin::~Plugin() { FreeLibrary(module_); }

bool Plugin::Invoke(Export e, const uint32_t* args, int count) {
  // Zero means the callee popped exactly its arguments. For one argument, a callee that pops
  // nothing gives 4 and one that pops 8 bytes gives -4.
  lastImbalance_ = CallStdcall(reinterpret_cast<const void*>(Address(e)), args, count);
  return lastImbalance_ == 0;
}

bool Plugin::Call(Export e, zenta::DeviceEntry* entry) {
  // An export of the wrong kind is not called, and lastImbalance_ keeps the value of the previous
  // call.
  if (!TakesOneEntry(e)) return false;
  const uint32_t args[] = {Word(entry)};
  return Invoke(e, args, 1);
}

bool Plugin::CallBatch(Export e, zenta::DeviceEntry* entries, int count) {
  if (!TakesEntryArray(e)) return false;
  const uint32_t args[] = {Word(entries), static_cast<uint32_t>(count)};
  return Invoke(e, args, 2);
}

bool Plugin::SetParentWnd(void* hostWindowObject) {
  const uint32_t args[] = {Word(hostWindowObject)};
  return Invoke(Export::SetParentWnd, args, 1);
}

bool Plugin::SetMessageListbox(void* value) {
  const uint32_t args[] = {Word(value)};
  return Invoke(Export::SetMessageListbox, args, 1);
}

}  // namespace testhost
