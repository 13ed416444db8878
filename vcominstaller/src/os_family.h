// Windows 9x or the NT family, told apart by the high bit of GetVersion.
#pragma once
#include <windows.h>

inline bool IsWindows9x() { return (::GetVersion() & 0x80000000u) != 0; }
