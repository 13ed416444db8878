// The "Ports" section of the Windows profile, keyed by port name + ":".
#pragma once

// Moves the entry of `oldName` to `newName` (a missing entry becomes "9600,n,8,1") and tells every
// top-level window that the section changed.
void MoveWinIniPortEntry(const char* oldName, const char* newName);

// Sends WM_WININICHANGE for `section` to all top-level windows, at most 1000 ms each, skipping hung ones.
void BroadcastWinIniChange(const char* section);
