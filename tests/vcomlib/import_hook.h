// Replaces one import of a module (an entry of its import address table) for the life of the
// object, so that a test can make a system call fail, or let "another program" act at a chosen
// moment, inside the library's code without changing the library.
#pragma once
#include <windows.h>

#include <cstring>

namespace testhook {

class ImportHook {
 public:
  // `dll` and `function` name the import as the module declares it (the DLL name is compared
  // without regard to case); the replacement must have the same signature and convention.
  ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
    slot_ = FindSlot(module, dll, function);
    if (!slot_) return;
    original_ = *slot_;
    Write(replacement);
  }
  ~ImportHook() {
    if (slot_) Write(original_);
  }
  bool Installed() const { return slot_ != nullptr; }
  // The function the module called before the hook.
  template <typename F>
  F Original() const {
    return (F)original_;
  }

 private:
  ImportHook(const ImportHook&);
  ImportHook& operator=(const ImportHook&);

  static void** FindSlot(HMODULE module, const char* dll, const char* function) {
    BYTE* base = (BYTE*)module;
    IMAGE_DOS_HEADER* dos = (IMAGE_DOS_HEADER*)base;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    IMAGE_DATA_DIRECTORY directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return nullptr;
    for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + directory.VirtualAddress); d->Name; ++d) {
      if (lstrcmpiA((const char*)(base + d->Name), dll) != 0 || !d->OriginalFirstThunk) continue;
      IMAGE_THUNK_DATA* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
      void** slots = (void**)(base + d->FirstThunk);
      for (int i = 0; names[i].u1.AddressOfData; ++i) {
        if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal)) continue;
        IMAGE_IMPORT_BY_NAME* byName = (IMAGE_IMPORT_BY_NAME*)(base + names[i].u1.AddressOfData);
        if (!strcmp((const char*)byName->Name, function)) return &slots[i];
      }
    }
    return nullptr;
  }

  void Write(void* value) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
    *slot_ = value;
    VirtualProtect(slot_, sizeof(void*), old, &old);
  }

  void** slot_ = nullptr;
  void* original_ = nullptr;
};

}  // namespace testhook
