// Entry point: file lookups use the directory of the process's executable, not the library's own.
#include <openssl/crypto.h>
#include <windows.h>

#include "program_files.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  tarsio::SetFileLookupModule(GetModuleHandleA(nullptr));
  // OpenSSL is linked in statically, so its own clean-up at thread end is not built: free the
  // state it keeps for a caller thread (error queue, random generators) when that thread ends.
  if (reason == DLL_THREAD_DETACH) OPENSSL_thread_stop();
  return TRUE;
}
