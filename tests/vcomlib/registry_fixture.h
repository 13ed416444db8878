// Registry helpers shared by the library's tests.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace testreg {

// Reads a value's raw data; empty with *found false when it does not exist.
inline std::vector<BYTE> ReadValue(HKEY root, const char* key, const char* name, DWORD* type = nullptr,
                                   bool* found = nullptr) {
  HKEY k;
  std::vector<BYTE> data;
  // Cleared before the first return, so a missing key reports false as well.
  if (found) *found = false;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return data;
  DWORD t = 0, size = 0;
  // A null buffer asks for type and size only; the second query fetches the bytes.
  if (RegQueryValueExA(k, name, nullptr, &t, nullptr, &size) == ERROR_SUCCESS) {
    data.resize(size);
    RegQueryValueExA(k, name, nullptr, &t, data.data(), &size);
    // The second query sets size to what it stored, so a value that shrank in between leaves no
    // surplus bytes.
    data.resize(size);
    if (found) *found = true;
    if (type) *type = t;
  }
  RegCloseKey(k);
  return data;
}

inline bool WriteValue(HKEY root, const char* key, const char* name, DWORD type, const void* data,
                       DWORD size, DWORD options = REG_OPTION_NON_VOLATILE) {
  HKEY k;
  // Creates a missing key or opens the existing one; options count only on creation.
  if (RegCreateKeyExA(root, key, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
      ERROR_SUCCESS)
    return false;
  bool ok = RegSetValueExA(k, name, 0, type, (const BYTE*)data, size) == ERROR_SUCCESS;
  RegCloseKey(k);
  return ok;
}

inline bool WriteText(HKEY root, const char* key, const char* name, const std::string& text,
                      DWORD options = REG_OPTION_NON_VOLATILE) {
  // The stored size includes the terminating zero: "COM5" takes 5 bytes.
  return WriteValue(root, key, name, REG_SZ, text.c_str(), (DWORD)text.size() + 1, options);
}

inline void DeleteValue(HKEY root, const char* key, const char* name) {
  HKEY k;
  // A missing key already is the wanted state, so it is no error.
  if (RegOpenKeyExA(root, key, 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS) return;
  RegDeleteValueA(k, name);
  RegCloseKey(k);
}

// Runs a program beside this test program and returns its exit code (-1 when it cannot start).
inline HANDLE StartSibling(const char* exe, const std::string& args) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  // Keeps the directory with its backslash: C:\t\a.exe and b.exe give C:\t\b.exe.
  std::string cmd = std::string(path, slash ? slash + 1 : path) + exe;
  std::string line = "\"" + cmd + "\" " + args;
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(cmd.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return nullptr;
  // Only the process handle goes to the caller, who owns it until WaitExit closes it.
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

inline int WaitExit(HANDLE process) {
  if (!process) return -1;
  // After two minutes the wait ends without stopping the process; the code is then STILL_ACTIVE
  // (259).
  WaitForSingleObject(process, 120000);
  DWORD code = (DWORD)-1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return (int)code;
}

inline int RunSibling(const char* exe, const std::string& args) {
  // A failed start passes through as null and becomes -1.
  return WaitExit(StartSibling(exe, args));
}

}  // namespace testreg
