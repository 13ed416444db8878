#include <windows.h>

#include "management.h"

// Closes the management port when the library leaves the process.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH && ManagementHandle != INVALID_HANDLE_VALUE) {
    CloseHandle(ManagementHandle);
    ManagementHandle = INVALID_HANDLE_VALUE;
    ManageComNumber = 0;
  }
  return TRUE;
}
