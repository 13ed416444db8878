// Starting and stopping Winsock for the plug-in: the address conversions (WSAStringToAddressA,
// WSAAddressToStringA) fail until WSAStartup ran. Every export holds a VuWinsockSession for its
// run (never the entry point: Windows forbids Winsock calls under the loader lock). The calls are
// counted, so nested or repeated pairs are harmless, and WSAStartup's own count keeps a host's
// Winsock running.
#pragma once
#include <winsock2.h>
#include <windows.h>

// TRUE when Winsock 2.2 is usable (this call took one reference, to be given back).
BOOL VuWinsockStartup();
// Gives back one reference; does nothing when none is held.
void VuWinsockCleanup();
// The references this module holds now.
int VuWinsockReferences();

// Winsock for the object's lifetime: one reference taken, and given back when one was had.
class VuWinsockSession {
 public:
  VuWinsockSession() : m_started(VuWinsockStartup() != FALSE) {}
  ~VuWinsockSession() {
    if (m_started) VuWinsockCleanup();
  }
  VuWinsockSession(const VuWinsockSession&) = delete;
  VuWinsockSession& operator=(const VuWinsockSession&) = delete;

 private:
  const bool m_started;
};
