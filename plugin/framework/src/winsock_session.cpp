/*
 * Counts this module's successful WSAStartup calls so that WSACleanup runs at most once for each.
 */
#include "framework/winsock_session.h"

namespace {
LONG g_references = 0;
}

BOOL VuWinsockStartup() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return FALSE;
  InterlockedIncrement(&g_references);
  return TRUE;
}

void VuWinsockCleanup() {
  for (LONG n = g_references; n > 0; n = g_references) {
    // The count drops only if no other thread changed it meanwhile; otherwise the loop reads it
    // again.
    if (InterlockedCompareExchange(&g_references, n - 1, n) == n) {
      WSACleanup();
      return;
    }
  }
}

int VuWinsockReferences() { return static_cast<int>(g_references); }
