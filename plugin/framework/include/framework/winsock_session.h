// Starting and stopping Winsock for the plug-in: the address conversions (WSAStringToAddressA,
// WSAAddressToStringA) fail until WSAStartup ran. The plug-in application's InitInstance calls
// VuWinsockStartup and its ExitInstance VuWinsockCleanup. The calls are counted, so nested or
// repeated pairs are harmless, and WSAStartup's own count keeps a host's Winsock running.
#pragma once
#include <winsock2.h>
#include <windows.h>

// TRUE when Winsock 2.2 is usable (this call took one reference, to be given back).
BOOL VuWinsockStartup();
// Gives back one reference; does nothing when none is held.
void VuWinsockCleanup();
// The references this module holds now.
int VuWinsockReferences();
