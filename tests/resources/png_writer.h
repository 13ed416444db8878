// Writes a window's pixels as a PNG file (for looking at the dialogs).
#pragma once
#include <windows.h>
#include <string>

namespace resource_probe {
// Copies the window's current pixels and writes them to `path`; false on any failure.
bool SaveWindowPng(HWND window, const std::wstring& path);
}
