// The restart seam of the test programs: records each request instead of restarting Windows.
#include "restart_recorder.h"

#include "restart_windows.h"

std::vector<UINT>& RestartRequests() {
  static std::vector<UINT> requests;
  return requests;
}

BOOL RestartWindows(UINT exitFlags) {
  RestartRequests().push_back(exitFlags);
  return TRUE;
}
