// Runs a program to its end and keeps what it printed (standard output and error), for tests that
// watch a host or plug-in in a process of its own.
#pragma once
#include <windows.h>

#include <string>

namespace testhost {

struct ProgramRun {
  DWORD exitCode = 0;
  std::string output;  // standard output and standard error
};

// `program` with `arguments` (one command line), started in `directory`; exit code 99 when it
// could not be started.
ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& directory);

// The first line of `output` that holds `text`, or "" when none does.
std::string LineWith(const std::string& output, const std::string& text);

}  // namespace testhost
