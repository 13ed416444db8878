// The restart seam of the test programs: records each request instead of restarting Windows.
#include "restart_recorder.h"

#include "restart_windows.h"

std::vector<UINT>& RestartRequests() {
  static std::vector<UINT> requests;
  return requests;
}

namespace {
DWORD g_refusal = 0;
}

void RefuseRestarts(DWORD error) { g_refusal = error; }

BOOL RestartWindows(UINT exitFlags) {
  RestartRequests().push_back(exitFlags);
  if (!g_refusal) return TRUE;
  SetLastError(g_refusal);
  return FALSE;
}
