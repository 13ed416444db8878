#include "reboot.h"

#include "handle_owners.h"
#include "os_family.h"
#include "restart_windows.h"

namespace {
DWORD LastErrorOfFailure() {
  DWORD error = ::GetLastError();
  return error ? error : ERROR_GEN_FAILURE;
}

// Enables SeShutdownPrivilege on the process token; 0, or the error when it was not granted.
DWORD EnableShutdownPrivilege() {
  OwnedHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive()))
    return LastErrorOfFailure();
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!::LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return LastErrorOfFailure();
  ::SetLastError(ERROR_SUCCESS);
  if (!::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr)) return LastErrorOfFailure();
  // AdjustTokenPrivileges succeeds with ERROR_NOT_ALL_ASSIGNED when the privilege is not held.
  return ::GetLastError();
}
}  // namespace

UINT RestartFlags() {
  DWORD version = ::GetVersion();
  bool forceIfHung = !IsWindows9x() && LOBYTE(LOWORD(version)) >= 5;
  return EWX_REBOOT | (forceIfHung ? EWX_FORCEIFHUNG : 0);
}

DWORD RebootSystem() {
  if (!IsWindows9x()) {
    DWORD error = EnableShutdownPrivilege();
    if (error) return error;
  }
  return RestartWindows(RestartFlags()) ? 0 : LastErrorOfFailure();
}
