/*
 * Gives each thread its own state behind one thread-storage index of the module. Get makes a
 * missing state, Find only looks, and FreeCurrent deletes it; call frames count themselves in it
 * and clean up when the outermost ends. Once CloseSlot has run, Get and Find return one shared
 * object instead, so late callers still get something to work on.
 */
#include "thread_state.h"

#include "classlib/module.h"

namespace {
// TLS_OUT_OF_INDEXES until the slot is taken; no state is made once a DLL gave it back.
volatile LONG g_slot = static_cast<LONG>(TLS_OUT_OF_INDEXES);
volatile LONG g_closed = 0;
// Stands in for every thread when the system has no slot left (or after the slot went).
AfxThreadState g_withoutSlot;

DWORD Slot() {
  const DWORD slot = static_cast<DWORD>(g_slot);
  if (slot != TLS_OUT_OF_INDEXES || g_closed) return slot;
  const DWORD fresh = ::TlsAlloc();
  if (fresh == TLS_OUT_OF_INDEXES) return fresh;
  // Two threads may allocate at once; the exchange lets the first index stand and hands it to the
  // loser.
  const LONG taken = InterlockedCompareExchange(&g_slot, static_cast<LONG>(fresh), static_cast<LONG>(TLS_OUT_OF_INDEXES));
  if (taken != static_cast<LONG>(TLS_OUT_OF_INDEXES)) {
    ::TlsFree(fresh);  // another thread took one first
    return static_cast<DWORD>(taken);
  }
  return fresh;
}
}  // namespace

AfxThreadState* AfxThreadState::Find() {
  const DWORD slot = static_cast<DWORD>(g_slot);
  if (slot == TLS_OUT_OF_INDEXES) return g_closed ? &g_withoutSlot : nullptr;
  return static_cast<AfxThreadState*>(::TlsGetValue(slot));
}

AfxThreadState& AfxThreadState::Get() {
  const DWORD slot = Slot();
  if (slot == TLS_OUT_OF_INDEXES) return g_withoutSlot;
  if (auto* state = static_cast<AfxThreadState*>(::TlsGetValue(slot))) return *state;
  auto* state = new AfxThreadState;
  if (!::TlsSetValue(slot, state)) {
    delete state;
    return g_withoutSlot;
  }
  return *state;
}

void AfxThreadState::FreeCurrent() {
  const DWORD slot = static_cast<DWORD>(g_slot);
  if (slot == TLS_OUT_OF_INDEXES) return;
  auto* state = static_cast<AfxThreadState*>(::TlsGetValue(slot));
  if (!state) return;
  ::TlsSetValue(slot, nullptr);
  delete state;
}

void AfxThreadState::OpenSlot() { Slot(); }

void AfxThreadState::CloseSlot() {
  FreeCurrent();
  // Set before the index is withdrawn, or a thread calling Slot in between would allocate a new
  // one.
  g_closed = 1;
  const LONG slot = InterlockedExchange(&g_slot, static_cast<LONG>(TLS_OUT_OF_INDEXES));
  if (static_cast<DWORD>(slot) != TLS_OUT_OF_INDEXES) ::TlsFree(static_cast<DWORD>(slot));
}

AfxThreadState::~AfxThreadState() {
  if (cbtHook) ::UnhookWindowsHookEx(cbtHook);
}

void AfxThreadState::DropTemporaries() {
  tempWindows.Clear();
  tempMenus.Clear();
}

AFX_CALL_FRAME::AFX_CALL_FRAME() { ++AfxThreadState::Get().frames; }

AFX_CALL_FRAME::~AFX_CALL_FRAME() {
  AfxThreadState* state = AfxThreadState::Find();
  if (!state || --state->frames > 0) return;
  // Reached when the count falls to 0; with two nested frames the inner exit leaves 1 and drops
  // nothing. A module state still set here must outlast the frame, so just the wrappers go.
  if (state->moduleState)
    state->DropTemporaries();
  else
    AfxThreadState::FreeCurrent();
}
