/*
 * Needs the shutdown privilege enabled beforehand, as RebootSystem does; the reason code is 0.
 */
#include "restart_windows.h"

BOOL RestartWindows(UINT exitFlags) { return ::ExitWindowsEx(exitFlags, 0); }
