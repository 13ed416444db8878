// Loads a plug-in and reports on standard output what it asks of Winsock: each WSAStartup and
// WSACleanup call the plug-in makes, and whether Winsock runs in the process after the load and
// after an export. Then it ends the process as the second argument says: "unload" (FreeLibrary,
// then exit), "exit" (exit with the plug-in still loaded) or "export" (run SetMessageListbox,
// then FreeLibrary and exit). Usage: plugin_exit_probe <plug-in DLL> unload|exit|export
#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "ImportRedirect.h"

namespace {

void Say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(strlen(text)), &written, nullptr);
}

FARPROC Winsock(const char* function) { return GetProcAddress(GetModuleHandleA("ws2_32.dll"), function); }

int WSAAPI ReportingStartup(WORD version, WSADATA* data) {
  Say("WSAStartup\n");
  return reinterpret_cast<int(WSAAPI*)(WORD, WSADATA*)>(reinterpret_cast<void*>(Winsock("WSAStartup")))(version, data);
}

int WSAAPI ReportingCleanup() {
  Say("WSACleanup\n");
  return reinterpret_cast<int(WSAAPI*)()>(reinterpret_cast<void*>(Winsock("WSACleanup")))();
}

// Whether this process has Winsock started: a socket can be made only then.
void SayWhetherWinsockRuns() {
  using SocketFn = SOCKET(WSAAPI*)(int, int, int);
  using CloseFn = int(WSAAPI*)(SOCKET);
  const SOCKET s = reinterpret_cast<SocketFn>(reinterpret_cast<void*>(Winsock("socket")))(AF_INET, SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET) {
    Say("winsock idle\n");
    return;
  }
  reinterpret_cast<CloseFn>(reinterpret_cast<void*>(Winsock("closesocket")))(s);
  Say("winsock running\n");
}

template <class Fn>
FARPROC Probe(Fn* fn) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HMODULE plugin = LoadLibraryA(argv[1]);
  if (!plugin) return 3;
  plugintest::ImportRedirect startup(plugin, "ws2_32.dll", "WSAStartup", Probe(&ReportingStartup));
  plugintest::ImportRedirect cleanup(plugin, "ws2_32.dll", "WSACleanup", Probe(&ReportingCleanup));
  if (!startup.Active() || !cleanup.Active()) return 4;
  Say("loaded\n");
  SayWhetherWinsockRuns();
  if (strcmp(argv[2], "export") == 0) {
    using StoreFn = void(WINAPI*)(void*);
    reinterpret_cast<StoreFn>(reinterpret_cast<void*>(GetProcAddress(plugin, "SetMessageListbox")))(nullptr);
    SayWhetherWinsockRuns();
  }
  if (strcmp(argv[2], "exit") != 0) {
    FreeLibrary(plugin);
    startup.Forget();  // the module is gone with its imports
    cleanup.Forget();
  }
  ExitProcess(0);
}
