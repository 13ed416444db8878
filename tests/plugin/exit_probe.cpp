// Loads a plug-in, reports each WSACleanup call the plug-in makes on standard output, and ends
// the process as the second argument says: "unload" (FreeLibrary, then exit) or "exit" (exit with
// the plug-in still loaded). Usage: plugin_exit_probe <plug-in DLL> unload|exit
#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "ImportRedirect.h"

namespace {

void Say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(strlen(text)), &written, nullptr);
}

int WSAAPI ReportingCleanup() {
  Say("WSACleanup\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HMODULE plugin = LoadLibraryA(argv[1]);
  if (!plugin) return 3;
  plugintest::ImportRedirect cleanup(plugin, "ws2_32.dll", "WSACleanup", reinterpret_cast<FARPROC>(&ReportingCleanup));
  if (!cleanup.Active()) return 4;
  Say("loaded\n");
  if (strcmp(argv[2], "unload") == 0) FreeLibrary(plugin);
  ExitProcess(0);
}
