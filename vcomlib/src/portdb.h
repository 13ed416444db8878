// Access layer to the COM port number database (the "COM Name Arbiter" bitmap in the registry),
// shared with every other process that hands out COM numbers through one named mutex.
#pragma once
#include <windows.h>

#include "handle_owners.h"

// The handle record; callers treat a handle as opaque.
struct PortDbHandle {
  OwnedHandle changeEvent;  // signalled by the registry when "ComDB" changes; none: no notification
  OwnedHandle mutex;        // "ComPortNumberDatabaseMutexObject"
  OwnedKey key;             // the arbiter key, full access
  OwnedLocal<BYTE> bitmap;  // local copy of "ComDB"
  DWORD size = 0;           // bytes in the copy
};
typedef PortDbHandle* HPORTDB;

// The handle value that stands for an absent database; every operation rejects it.
#define PORTDB_INVALID ((HPORTDB)(LONG_PTR)-1)

// Report modes of PortDbGetUsage.
enum { PORTDB_USAGE_BITS = 0, PORTDB_USAGE_BYTES = 1 };

LONG PortDbOpen(HPORTDB* handle);
LONG PortDbClose(HPORTDB handle);
LONG PortDbGetUsage(HPORTDB handle, BYTE* buffer, DWORD length, DWORD mode, DWORD* portCount);
LONG PortDbClaimNextFree(HPORTDB handle, DWORD* port);
LONG PortDbClaim(HPORTDB handle, DWORD port, BOOL force, BOOL* wasInUse);
LONG PortDbRelease(HPORTDB handle, DWORD port);
LONG PortDbResize(HPORTDB handle, DWORD ports);

// The first 256 ports in bit mode, as the survey and the renaming read them: zero-filled, then
// filled by PortDbGetUsage, whose result is returned. On a failure the head tells nothing: a
// caller must not read its clear bits as free numbers.
const DWORD kPortDbHeadBytes = 32;
LONG PortDbReadHead(HPORTDB handle, BYTE head[kPortDbHeadBytes]);
// True when COM `port` (1 to 256) is taken in such a head.
bool PortDbHeadHas(const BYTE head[kPortDbHeadBytes], DWORD port);

// Registry names of the database, for the library's tests and tools.
extern const char kPortDbArbiterKey[];
extern const char kPortDbOldKey[];
extern const char kPortDbValue[];
extern const char kPortDbMergeValue[];
extern const char kPortDbMutexName[];

// Owns an open database handle (PortDbOpen into Receive()); PortDbClose when it goes.
struct PortDbTraits {
  using Handle = HPORTDB;
  static Handle None() { return PORTDB_INVALID; }
  static bool IsValid(Handle h) { return h != NULL && h != PORTDB_INVALID; }
  static void Close(Handle h) { PortDbClose(h); }
};
using OwnedPortDb = HandleOwner<PortDbTraits>;
