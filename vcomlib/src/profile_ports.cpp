/*
 * Carries a port's line settings over to a new port name in the Windows profile and broadcasts the
 * change.
 */
#include "profile_ports.h"

#include <windows.h>

#include <cstdio>

namespace {
const char kPortsSection[] = "Ports";
const char kDefaultLineSettings[] = "9600,n,8,1";
}  // namespace

void BroadcastWinIniChange(const char* section) {
  DWORD_PTR ignored;
  SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, (LPARAM)section, SMTO_ABORTIFHUNG, 1000,
                      &ignored);
}

// The names must differ, since the last write deletes the old key: for COM5 to COM7, "COM7:" is
// written first, then "COM5:" goes.
void MoveWinIniPortEntry(const char* oldName, const char* newName) {
  char oldKey[32], newKey[32];
  snprintf(oldKey, sizeof(oldKey), "%s:", oldName);
  snprintf(newKey, sizeof(newKey), "%s:", newName);
  char settings[300];
  GetProfileStringA(kPortsSection, oldKey, "", settings, sizeof(settings));
  WriteProfileStringA(kPortsSection, newKey, settings[0] ? settings : kDefaultLineSettings);
  BroadcastWinIniChange(kPortsSection);
  WriteProfileStringA(kPortsSection, oldKey, NULL);
}
