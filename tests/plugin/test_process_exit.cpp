// The plug-in's entry point, which runs under the loader lock, makes no Winsock call: loading,
// unloading and a process that ends with the plug-in loaded leave Winsock alone. Each export
// starts Winsock for its run and ends it before it returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PluginFixture.h"
#include "testhost/program_run.h"

using namespace plugintest;

namespace {

// What plugin_exit_probe printed for the plug-in and the way it ended ("unload", "exit" or "export").
std::string RunProbe(const char* dll, const char* how) {
  const testhost::ProgramRun run =
      testhost::RunProgram(HostDirectory() + "plugin_exit_probe.exe", std::string(dll) + " " + how, HostDirectory());
  return run.exitCode ? run.output + "exit code " + std::to_string(run.exitCode) : run.output;
}

}  // namespace

TEST(ProcessExit, OnlyTheExportsStartAndEndWinsock) {
  for (const char* dll : {"AmbrelQx.dll", "Gorvan.dll"}) {
    EXPECT_EQ(RunProbe(dll, "unload"), "loaded\nwinsock idle\n") << dll;
    EXPECT_EQ(RunProbe(dll, "exit"), "loaded\nwinsock idle\n") << dll;
    EXPECT_EQ(RunProbe(dll, "export"), "loaded\nwinsock idle\nWSAStartup\nWSACleanup\nwinsock idle\n") << dll;
  }
}
