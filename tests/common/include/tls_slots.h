// The slot the process's next TlsAlloc gets (the lowest free one). A module that takes a slot
// and never gives it back raises it for good: measured before and after load/free cycles.
#pragma once
#include <windows.h>

inline DWORD NextTlsSlot() {
  const DWORD slot = TlsAlloc();
  TlsFree(slot);
  return slot;
}
