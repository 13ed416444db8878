// Entry point of a DLL built on the class library: runs the application object's
// InitInstance on load and ExitInstance on unload. Linked only into DLLs (classlib_dll).
#include "classlib/app.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(module);
      return AfxDllProcessAttach(module);
    case DLL_PROCESS_DETACH:
      // A non-null reserved argument: the process is terminating, not unloading the DLL.
      AfxDllProcessDetach(reserved != nullptr);
      break;
  }
  return TRUE;
}
