// Loads a plug-in, reports each WSACleanup call the plug-in makes on standard output, and ends
// the process as the second argument says: "unload" (FreeLibrary, then exit) or "exit" (exit with
// the plug-in still loaded). Usage: plugin_exit_probe <plug-in DLL> unload|exit
#include <winsock2.h>
#include <windows.h>

#include <cstring>

namespace {

void Say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(strlen(text)), &written, nullptr);
}

int WSAAPI ReportingCleanup() {
  Say("WSACleanup\n");
  return 0;
}

// Points the module's import of `original` from `dll` at `replacement`.
bool RedirectImport(HMODULE module, const char* dll, FARPROC original, FARPROC replacement) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk); slot->u1.Function; ++slot) {
      if (slot->u1.Function != reinterpret_cast<DWORD>(original)) continue;
      DWORD protection = 0;
      VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE, &protection);
      slot->u1.Function = reinterpret_cast<DWORD>(replacement);
      VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), protection, &protection);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HMODULE plugin = LoadLibraryA(argv[1]);
  if (!plugin) return 3;
  FARPROC cleanup = GetProcAddress(GetModuleHandleA("ws2_32.dll"), "WSACleanup");
  if (!cleanup || !RedirectImport(plugin, "ws2_32.dll", cleanup, reinterpret_cast<FARPROC>(&ReportingCleanup)))
    return 4;
  Say("loaded\n");
  if (strcmp(argv[2], "unload") == 0) FreeLibrary(plugin);
  ExitProcess(0);
}
