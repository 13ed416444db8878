// Re-enumeration of the device tree after a rename or a driver installation.
#include <windows.h>
#include <cfgmgr32.h>

#include "nimbrel.h"

extern "C" unsigned long PnPRefresh(void) {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExA(&version);
  bool synchronous = version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
  DEVINST root = 0;
  CONFIGRET result = CM_Locate_DevNodeA(&root, NULL, CM_LOCATE_DEVNODE_NORMAL);
  if (result != CR_SUCCESS) return result;
  return CM_Reenumerate_DevNode(root, synchronous ? CM_REENUMERATE_SYNCHRONOUS : CM_REENUMERATE_NORMAL);
}
