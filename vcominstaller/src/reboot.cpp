#include "reboot.h"

#include <windows.h>

#include "restart_windows.h"

namespace {
// Enables SeShutdownPrivilege on the process token; false when it was not granted.
bool EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  ::LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
  ::SetLastError(ERROR_SUCCESS);
  ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
  // AdjustTokenPrivileges succeeds with ERROR_NOT_ALL_ASSIGNED when the privilege is not held.
  bool granted = ::GetLastError() == ERROR_SUCCESS;
  ::CloseHandle(token);
  return granted;
}
}  // namespace

void RebootSystem() {
  if (!EnableShutdownPrivilege()) return;
  RestartWindows(EWX_REBOOT | EWX_FORCE);
}
