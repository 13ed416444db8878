// Entry point of a DLL built on the class library: runs the application object's
// InitInstance on load and ExitInstance on unload, and frees the class-library state of a thread
// that ends. Linked only into DLLs (classlib_dllmain).
#include "classlib/app.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return AfxDllProcessAttach(module);
    case DLL_THREAD_DETACH:
      AfxDllThreadDetach();
      break;
    case DLL_PROCESS_DETACH:
      // A non-null reserved argument: the process is terminating, not unloading the DLL.
      AfxDllProcessDetach(reserved != nullptr);
      break;
  }
  return TRUE;
}
