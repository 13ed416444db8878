// The three Nimbrel.dll calls the installer makes. Vandor.exe imports them at load time under
// their decorated caller-cleans names, so a Nimbrel.dll without them keeps the program from
// starting.
#pragma once
#include <nimbrel.h>

#ifdef __cplusplus
extern "C" {
#endif

// Installs or updates the driver and opens the management port: 0 on success, else a Windows
// error. Sets *needReboot to 1 (never back to 0) when Windows must be restarted.
int InitDevice(int* needReboot) NIMBREL_EXPORT("?InitDevice@@YAHPAH@Z");
// Removes every virtual port device (Windows 9x: the virtual port keys); always nonzero.
int UninstallVirtualComDriver(void) NIMBREL_EXPORT("?UninstallVirtualComDriver@@YAHXZ");
// which 0: every virtual port; -1: also every COM port device but the built-in serial and
// parallel ports; n: the virtual port COMn. 1 when everything selected was removed, 0 when
// something selected stayed (or on Windows 9x).
int UninstallVirtualCom(int which) NIMBREL_EXPORT("?UninstallVirtualCom@@YAHH@Z");

#ifdef __cplusplus
}
#endif
