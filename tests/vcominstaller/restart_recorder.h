// What the installer asked of the restart seam (ExitWindowsEx flags, in order).
#pragma once
#include <windows.h>

#include <vector>

std::vector<UINT>& RestartRequests();
