// Entry point: file lookups use the directory of the process's executable, not the library's own.
#include <windows.h>

#include "program_files.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
  tarsio::SetFileLookupModule(GetModuleHandleA(nullptr));
  return TRUE;
}
