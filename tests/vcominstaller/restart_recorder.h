// What the installer asked of the restart seam (ExitWindowsEx flags, in order).
#pragma once
#include <windows.h>

#include <vector>

std::vector<UINT>& RestartRequests();
// The requests from now on are refused with this error (0: accepted, as at the start).
void RefuseRestarts(DWORD error);
