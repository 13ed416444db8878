// The installation step behind EnumationComNumber, open to the tests with any program path.
#pragma once

// Installs from "<directory of programPath>\<directory>\vcom.inf": creates a new device, or with
// `update` reinstalls the existing virtual port devices. 0 installed, 1 installed and a restart
// is needed, 2 failed (also when the path has no "\" or the INF path is too long). On failure
// `error` (when given) receives the Windows error of the failed step: ERROR_FILE_NOT_FOUND when a
// new device has no package to install from.
int InstallFromProgramPath(const char* programPath, const char* directory, bool update,
                           unsigned long* error = nullptr);
