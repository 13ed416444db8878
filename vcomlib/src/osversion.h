// Which Windows family the library runs on.
#pragma once
#include <windows.h>

// Windows 9x sets the high bit of GetVersion's value; the NT family leaves it clear.
inline bool IsWindows9x() { return (GetVersion() & 0x80000000u) != 0; }
