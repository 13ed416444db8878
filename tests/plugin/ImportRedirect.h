// Points a loaded module's import of one function at another function for the object's lifetime:
// the fault and call probes of the tests that must see what the plug-in code asks of the system.
#pragma once
#include <windows.h>

namespace plugintest {

class ImportRedirect {
 public:
  // Redirects `module`'s import of `function` from `dll` (already loaded) to `replacement`.
  ImportRedirect(HMODULE module, const char* dll, const char* function, FARPROC replacement);
  ~ImportRedirect();  // puts the import back
  // Leaves the import as it is (for a module that was unloaded meanwhile).
  void Forget() { slot_ = nullptr; }
  ImportRedirect(const ImportRedirect&) = delete;
  ImportRedirect& operator=(const ImportRedirect&) = delete;

  // False when the module does not import the function (nothing was changed).
  bool Active() const { return slot_ != nullptr; }

 private:
  static void Store(DWORD* slot, DWORD value);
  DWORD* slot_ = nullptr;
  DWORD original_ = 0;
};

}  // namespace plugintest
