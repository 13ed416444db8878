// The one place that asks Windows to restart the computer.
//
// Vandor.exe links restart_windows.cpp, which calls ExitWindowsEx. Test programs link their own
// definition that records the request instead, so no test can restart the machine.
#pragma once
#include <windows.h>

// Asks Windows to end the session with these ExitWindowsEx flags; FALSE (and the last error) when
// it refused.
BOOL RestartWindows(UINT exitFlags);
