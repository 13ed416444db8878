// The one place that asks Windows to restart the computer.
//
// Vandor.exe links restart_windows.cpp, which calls ExitWindowsEx. Test programs link their own
// definition that records the request instead, so no test can restart the machine.
#pragma once
#include <windows.h>

// Asks Windows to end the session with ExitWindowsEx flags (EWX_REBOOT | EWX_FORCE).
BOOL RestartWindows(UINT exitFlags);
