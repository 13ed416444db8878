// Paths of the fake plug-ins, which are built beside the test program.
#pragma once
#include <windows.h>

#include <string>

inline std::string BesideTests(const std::string& file) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string dir(path, n);
  return dir.substr(0, dir.find_last_of("\\/") + 1) + file;
}
