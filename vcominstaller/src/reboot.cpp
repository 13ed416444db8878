#include "reboot.h"

#include <windows.h>

#include "handle_owners.h"
#include "restart_windows.h"

namespace {
// Enables SeShutdownPrivilege on the process token; false when it was not granted.
bool EnableShutdownPrivilege() {
  OwnedHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive())) return false;
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  ::LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
  ::SetLastError(ERROR_SUCCESS);
  ::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
  // AdjustTokenPrivileges succeeds with ERROR_NOT_ALL_ASSIGNED when the privilege is not held.
  return ::GetLastError() == ERROR_SUCCESS;
}
}  // namespace

void RebootSystem() {
  if (!EnableShutdownPrivilege()) return;
  RestartWindows(EWX_REBOOT | EWX_FORCE);
}
