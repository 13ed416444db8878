// The plug-in's entry point, which runs under the loader lock, makes no Winsock call: loading,
// unloading and a process that ends with the plug-in loaded leave Winsock alone. Each export
// starts Winsock for its run and ends it before it returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PluginFixture.h"

using namespace plugintest;

namespace {

// What plugin_exit_probe printed for the plug-in and the way it ended ("unload" or "exit").
std::string RunProbe(const char* dll, const char* how) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "no pipe";
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string command = "\"" + HostDirectory() + "plugin_exit_probe.exe\" " + dll + " " + how;
  PROCESS_INFORMATION pi = {};
  const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, HostDirectory().c_str(),
                                      &si, &pi);
  CloseHandle(writeEnd);
  std::string output = started ? "" : "not started";
  char buffer[256];
  DWORD got = 0;
  while (started && ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) output.append(buffer, got);
  CloseHandle(readEnd);
  if (started) {
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    if (code != 0) output += "exit code " + std::to_string(code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  return output;
}

}  // namespace

TEST(ProcessExit, OnlyTheExportsStartAndEndWinsock) {
  for (const char* dll : {"AmbrelQx.dll", "Gorvan.dll"}) {
    EXPECT_EQ(RunProbe(dll, "unload"), "loaded\nwinsock idle\n") << dll;
    EXPECT_EQ(RunProbe(dll, "exit"), "loaded\nwinsock idle\n") << dll;
    EXPECT_EQ(RunProbe(dll, "export"), "loaded\nwinsock idle\nWSAStartup\nWSACleanup\nwinsock idle\n") << dll;
  }
}
