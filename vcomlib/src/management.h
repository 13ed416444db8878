// Process-wide state of the management port (the port through which the data calls travel).
#pragma once
#include <windows.h>

extern HANDLE ManagementHandle;  // INVALID_HANDLE_VALUE when no management port is open
extern int ManageComNumber;      // COM number of the management port; 0 when there is none
