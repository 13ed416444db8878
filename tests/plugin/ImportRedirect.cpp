/*
 * Finds one function's slot in a loaded 32-bit module's import address table, overwrites it and
 * keeps the old value. The destructor writes that value back, so the module must still be loaded
 * then.
 */
#include "ImportRedirect.h"

namespace plugintest {

ImportRedirect::ImportRedirect(HMODULE module, const char* dll, const char* function, FARPROC replacement) {
  HMODULE exporter = GetModuleHandleA(dll);
  FARPROC original = exporter ? GetProcAddress(exporter, function) : nullptr;
  // An early return leaves slot_ null, which makes Active false and the destructor do nothing.
  if (!module || !original) return;
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk); thunk->u1.Function; ++thunk) {
      // The loader has already filled this table with resolved addresses, so comparing addresses
      // finds the import without its name.
      if (thunk->u1.Function != reinterpret_cast<DWORD>(original)) continue;
      slot_ = reinterpret_cast<DWORD*>(&thunk->u1.Function);
      original_ = *slot_;
      Store(slot_, reinterpret_cast<DWORD>(replacement));
      return;
    }
  }
}

ImportRedirect::~ImportRedirect() {
  if (slot_) Store(slot_, original_);
}

void ImportRedirect::Store(DWORD* slot, DWORD value) {
  DWORD protection = 0;
  // The table's page may be read-only, so it is made writable for the store and its old protection
  // is put back.
  VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

}  // namespace plugintest
