// Restarts the computer on the user's request.
#pragma once
#include <windows.h>

// The ExitWindowsEx flags of the restart: reboot, and force only programs that hang
// (EWX_FORCEIFHUNG, Windows 2000 and later), so that the others can save their work; where
// Windows lacks that flag nothing is forced.
UINT RestartFlags();

// Restarts Windows: on the NT family the process's shutdown privilege is enabled first (Windows 9x
// needs none). Returns 0 when the restart was started, else the Windows error why it was not
// (the token cannot be opened, the privilege is not granted, or Windows refused the restart).
DWORD RebootSystem();
