/*
 * Keeps track of used COM port numbers as a bitmap in the registry, one bit per port, guarded by a
 * named mutex that works across processes. PortDbOpen moves, creates or loads the value and keeps
 * a copy in the handle. Later operations enter through PortDbLockAndRefresh, which takes the mutex
 * and brings the copy up to date, and leave through PortDbWriteAndUnlock, which saves the copy if
 * asked and releases the mutex. A change event, where the handle has one, spares re-reading a
 * value that has not changed.
 */
#include "portdb.h"

#include <new>
#include <utility>

// Windows keeps its own COM name database in this key, so the names and the bit layout are shared
// with the system and cannot be changed freely.
const char kPortDbArbiterKey[] = "System\\CurrentControlSet\\Control\\COM Name Arbiter";
const char kPortDbOldKey[] = "System\\CurrentControlSet\\Services\\Serial";
const char kPortDbValue[] = "ComDB";
const char kPortDbMergeValue[] = "ComDB Merge";
const char kPortDbMutexName[] = "ComPortNumberDatabaseMutexObject";

namespace {

const DWORD kCreatedBytes = 32;      // a new database covers 256 ports
const DWORD kGrowStep = 1024;        // the database grows in whole steps of 1024 ports
const DWORD kMaxPorts = 4096;
// A longer merge value does not fit the buffer in ApplyMerge; its read fails and the value is left
// in place.
const DWORD kMergeMaxBytes = 32;

bool HasEvent(const PortDbHandle* h) { return h->changeEvent.Valid(); }

DWORD PortsCovered(const PortDbHandle* h) { return h->size * 8; }

// Rounds up to whole steps: port 300 gives 1024 and port 1025 gives 2048.
DWORD GrownPortsFor(DWORD port) { return (port / kGrowStep + 1) * kGrowStep; }

// Port 1 is bit 0 of byte 0, and port 10 is byte 1 with mask 0x02. There is no range check, so
// callers must first make sure that the port is between 1 and PortsCovered.
void PortDbLocateBit(const PortDbHandle* h, DWORD port, BYTE** byte, BYTE* mask) {
  *byte = &h->bitmap.Get()[(port - 1) / 8];
  *mask = (BYTE)(1u << ((port - 1) % 8));
}

// Resizes the copy to `ports` ports (a multiple of 8); keeps the copy when memory runs out.
bool PortDbResizeBuffer(PortDbHandle* h, DWORD ports) {
  DWORD bytes = ports / 8;
  // LPTR zeroes the memory, so newly covered ports start out free. At least one byte is requested,
  // so an empty bitmap still has a buffer.
  OwnedLocal<BYTE> grown((BYTE*)LocalAlloc(LPTR, bytes ? bytes : 1));
  if (!grown) return false;
  if (h->bitmap) CopyMemory(grown.Get(), h->bitmap.Get(), h->size < bytes ? h->size : bytes);
  // The old buffer goes away here, so a pointer from PortDbLocateBit is stale after a resize;
  // callers resize first and locate afterwards.
  h->bitmap = std::move(grown);
  h->size = bytes;
  return true;
}

void PortDbArmNotify(PortDbHandle* h) {
  // Reset before registering, or a change arriving between the two calls would be wiped out. A
  // registration fires once and must be renewed after each signal. If it fails the event is
  // dropped, and from then on each operation reads the value again.
  ResetEvent(h->changeEvent.Get());
  if (RegNotifyChangeKeyValue(h->key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, h->changeEvent.Get(), TRUE) !=
      ERROR_SUCCESS)
    h->changeEvent.Reset();
}

LONG WriteCopy(PortDbHandle* h) {
  return RegSetValueExA(h->key.Get(), kPortDbValue, 0, REG_BINARY, h->bitmap.Get(), h->size);
}

// Reads "ComDB" into the copy, resizing it to the value's length.
bool ReadValueIntoCopy(PortDbHandle* h) {
  DWORD type = 0, bytes = 0;
  // The first query fetches only type and length, so the copy can be sized before the data is
  // read.
  if (RegQueryValueExA(h->key.Get(), kPortDbValue, NULL, &type, NULL, &bytes) != ERROR_SUCCESS ||
      type != REG_BINARY)
    return false;
  if (bytes != h->size && !PortDbResizeBuffer(h, bytes * 8)) return false;
  DWORD read = h->size;
  return RegQueryValueExA(h->key.Get(), kPortDbValue, NULL, &type, h->bitmap.Get(), &read) == ERROR_SUCCESS;
}

// The mutex is released before the delete, which gives up the handle needed to release it. Each
// failed open reports ERROR_ACCESS_DENIED, whatever the cause.
LONG PortDbFailOpen(PortDbHandle* h, bool mutexHeld, HPORTDB* out) {
  if (mutexHeld) ReleaseMutex(h->mutex.Get());
  delete h;
  *out = PORTDB_INVALID;
  return ERROR_ACCESS_DENIED;
}

// Takes the mutex and re-reads the value when it changed (or always, without notification).
bool PortDbLockAndRefresh(PortDbHandle* h) {
  // On true the mutex is held and the caller must finish with PortDbWriteAndUnlock on every path;
  // on false it has already been released.
  WaitForSingleObject(h->mutex.Get(), INFINITE);
  bool signalled = false;
  if (HasEvent(h)) {
    // An event that is not set means no change since it was armed, so the copy is still current.
    if (WaitForSingleObject(h->changeEvent.Get(), 0) != WAIT_OBJECT_0) return true;
    signalled = true;
  }
  // After a failed read the manual-reset event stays set, so the next operation tries the read
  // again.
  if (!ReadValueIntoCopy(h)) {
    ReleaseMutex(h->mutex.Get());
    return false;
  }
  if (signalled) PortDbArmNotify(h);
  return true;
}

LONG PortDbWriteAndUnlock(PortDbHandle* h, bool write) {
  LONG result = ERROR_SUCCESS;
  if (write) {
    if (WriteCopy(h) != ERROR_SUCCESS) result = ERROR_CANTWRITE;
    // Our own write also trips the notification. Arming again clears it, so the next operation
    // does not re-read what this handle just wrote.
    if (HasEvent(h)) PortDbArmNotify(h);
  }
  ReleaseMutex(h->mutex.Get());
  return result;
}

bool ValueMissing(PortDbHandle* h) {
  DWORD type = 0, bytes = 0;
  // Only a value that does not exist counts as missing; other errors are left for
  // LoadOrCreateValue to reject.
  return RegQueryValueExA(h->key.Get(), kPortDbValue, NULL, &type, NULL, &bytes) == ERROR_FILE_NOT_FOUND;
}

// Moves the bitmap from the serial service key; the old value goes only after the new one has
// been written, so a failed write loses nothing and the next open tries again.
enum MigrateResult { kNotMigrated, kMigrated, kMigrateFailed };
// kNotMigrated means there was no old bitmap to read, so PortDbOpen goes on to load or create one.
// kMigrateFailed makes the open fail, so that no empty database takes the old one's place.
MigrateResult MigrateFromSerialKey(PortDbHandle* h) {
  OwnedKey old;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPortDbOldKey, 0, KEY_ALL_ACCESS, old.Receive()) != ERROR_SUCCESS)
    return kNotMigrated;
  DWORD type = 0, bytes = 0;
  if (RegQueryValueExA(old.Get(), kPortDbValue, NULL, &type, NULL, &bytes) != ERROR_SUCCESS) return kNotMigrated;
  if (!PortDbResizeBuffer(h, bytes * 8)) return kMigrateFailed;
  DWORD read = h->size;
  if (RegQueryValueExA(old.Get(), kPortDbValue, NULL, &type, h->bitmap.Get(), &read) != ERROR_SUCCESS ||
      WriteCopy(h) != ERROR_SUCCESS)
    return kMigrateFailed;
  RegDeleteValueA(old.Get(), kPortDbValue);
  return kMigrated;
}

bool LoadOrCreateValue(PortDbHandle* h) {
  DWORD type = 0, bytes = 0;
  LONG rc = RegQueryValueExA(h->key.Get(), kPortDbValue, NULL, &type, NULL, &bytes);
  if (rc == ERROR_FILE_NOT_FOUND)
    return PortDbResizeBuffer(h, kCreatedBytes * 8) && WriteCopy(h) == ERROR_SUCCESS;
  // A value of another type or an unreadable one fails the open instead of being overwritten.
  if (rc != ERROR_SUCCESS || type != REG_BINARY) return false;
  return ReadValueIntoCopy(h);
}

// ORs "ComDB Merge" into the copy; the merge value is deleted only once the merged bitmap is
// written, so the merged bits survive a failed write.
void ApplyMerge(PortDbHandle* h) {
  BYTE merge[kMergeMaxBytes];
  DWORD type = 0, bytes = sizeof(merge);
  // A merge value longer than the copy would be written past its end, so it is skipped and kept.
  if (RegQueryValueExA(h->key.Get(), kPortDbMergeValue, NULL, &type, merge, &bytes) != ERROR_SUCCESS ||
      bytes > h->size)
    return;
  // OR only adds used ports, so applying the same merge again after a failed write does no harm.
  for (DWORD i = 0; i < bytes; ++i) h->bitmap.Get()[i] |= merge[i];
  if (WriteCopy(h) == ERROR_SUCCESS) RegDeleteValueA(h->key.Get(), kPortDbMergeValue);
}

}  // namespace

LONG PortDbOpen(HPORTDB* out) {
  PortDbHandle* h = new (std::nothrow) PortDbHandle();
  if (!h) {
    *out = PORTDB_INVALID;
    return ERROR_ACCESS_DENIED;
  }
  h->mutex.Reset(CreateMutexA(NULL, FALSE, kPortDbMutexName));
  if (!h->mutex) return PortDbFailOpen(h, false, out);
  // Held until the end of the open, so two processes cannot both find the value missing and
  // migrate or create it.
  WaitForSingleObject(h->mutex.Get(), INFINITE);

  // A key that is not made leaves no handle to close.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, NULL, h->key.Receive(), NULL) != ERROR_SUCCESS) {
    h->key.Release();
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, NULL, h->key.Receive(), NULL) != ERROR_SUCCESS) {
      h->key.Release();
      return PortDbFailOpen(h, true, out);
    }
    // Without notification: every operation reads the value again.
  } else {
    // Manual reset keeps a change visible until PortDbArmNotify clears it. Without an event the
    // handle still works by reading each time.
    h->changeEvent.Reset(CreateEventA(NULL, TRUE, FALSE, NULL));
  }

  // The old bitmap moves over whenever the arbiter key has none yet, not only when the key was
  // just made: after a failed first migration the key exists already, and an empty database
  // there would free every number the old one held.
  MigrateResult migrated = kNotMigrated;
  if (ValueMissing(h)) migrated = MigrateFromSerialKey(h);
  if (migrated == kMigrateFailed) return PortDbFailOpen(h, true, out);
  if (migrated == kNotMigrated && !LoadOrCreateValue(h)) return PortDbFailOpen(h, true, out);

  ApplyMerge(h);
  // Armed only after the merge, whose own write would otherwise signal the event.
  if (HasEvent(h)) PortDbArmNotify(h);
  ReleaseMutex(h->mutex.Get());
  *out = h;
  return ERROR_SUCCESS;
}

LONG PortDbClose(HPORTDB h) {
  if (h == PORTDB_INVALID || !h) return ERROR_INVALID_PARAMETER;
  // Nothing needs saving here, because each change was written by the operation that made it.
  delete h;
  return ERROR_SUCCESS;
}

LONG PortDbGetUsage(HPORTDB h, BYTE* buffer, DWORD length, DWORD mode, DWORD* portCount) {
  if (h == PORTDB_INVALID || !h) return ERROR_INVALID_PARAMETER;
  if (!PortDbLockAndRefresh(h)) return ERROR_NOT_CONNECTED;
  // Without a buffer the call only reports how many ports are covered, so a caller can size its
  // buffer.
  if (!buffer) {
    if (!portCount) {
      PortDbWriteAndUnlock(h, false);
      return ERROR_INVALID_PARAMETER;
    }
    *portCount = PortsCovered(h);
    return PortDbWriteAndUnlock(h, false);
  }
  if (mode == PORTDB_USAGE_BITS) {
    // Here `length` counts bytes, each holding 8 ports: a 4-byte buffer reports 32 ports at most.
    DWORD bytes = length < h->size ? length : h->size;
    CopyMemory(buffer, h->bitmap.Get(), bytes);
    if (portCount) *portCount = bytes * 8;
    return PortDbWriteAndUnlock(h, false);
  }
  if (mode == PORTDB_USAGE_BYTES) {
    // Here `length` counts ports, one byte for each: a bitmap byte of 0x05 starts the output with
    // 1, 0, 1. The port count is not set in this mode.
    DWORD ports = length < PortsCovered(h) ? length : PortsCovered(h);
    for (DWORD i = 0; i < ports; ++i) buffer[i] = (h->bitmap.Get()[i / 8] >> (i % 8)) & 1;
    return PortDbWriteAndUnlock(h, false);
  }
  PortDbWriteAndUnlock(h, false);
  return ERROR_INVALID_PARAMETER;
}

LONG PortDbClaimNextFree(HPORTDB h, DWORD* port) {
  if (h == PORTDB_INVALID || !h) return ERROR_INVALID_PARAMETER;
  if (!PortDbLockAndRefresh(h)) return ERROR_NOT_CONNECTED;
  BYTE* byte;
  BYTE mask;
  // COM1 and COM2 are never handed out.
  for (DWORD n = 3; n <= PortsCovered(h); ++n) {
    PortDbLocateBit(h, n, &byte, &mask);
    if (!(*byte & mask)) {
      *byte |= mask;
      *port = n;
      return PortDbWriteAndUnlock(h, true);
    }
  }
  // Every covered port from COM3 on is taken, so the first number past the end is used: with 256
  // covered, the database grows to 1024 and port 257 is claimed. At 4096 covered the claim fails.
  DWORD n = PortsCovered(h) + 1;
  if (n < kMaxPorts && PortDbResizeBuffer(h, GrownPortsFor(n))) {
    PortDbLocateBit(h, n, &byte, &mask);
    *byte |= mask;
    *port = n;
    return PortDbWriteAndUnlock(h, true);
  }
  PortDbWriteAndUnlock(h, false);
  return ERROR_NO_LOG_SPACE;
}

LONG PortDbClaim(HPORTDB h, DWORD port, BOOL force, BOOL* wasInUse) {
  if (port > kMaxPorts || port == 0 || h == PORTDB_INVALID || !h) return ERROR_INVALID_PARAMETER;
  if (!PortDbLockAndRefresh(h)) return ERROR_NOT_CONNECTED;
  // Must come after the refresh, which may have changed the covered range, and before the bit is
  // located.
  if (port > PortsCovered(h) && !PortDbResizeBuffer(h, GrownPortsFor(port))) {
    PortDbWriteAndUnlock(h, false);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  BYTE* byte;
  BYTE mask;
  PortDbLocateBit(h, port, &byte, &mask);
  if (*byte & mask) {
    if (!force) {
      PortDbWriteAndUnlock(h, false);
      return ERROR_SHARING_VIOLATION;
    }
    // A forced claim of a used port succeeds with nothing to write; `wasInUse` is the only sign
    // that it was already taken.
    if (wasInUse) *wasInUse = TRUE;
    return PortDbWriteAndUnlock(h, false);
  }
  if (wasInUse) *wasInUse = FALSE;
  *byte |= mask;
  return PortDbWriteAndUnlock(h, true);
}

// Releasing a port that is already free succeeds and still writes the value.
LONG PortDbRelease(HPORTDB h, DWORD port) {
  if (h == PORTDB_INVALID || !h) return ERROR_INVALID_PARAMETER;
  if (!PortDbLockAndRefresh(h)) return ERROR_NOT_CONNECTED;
  if (port == 0 || port > PortsCovered(h)) {
    PortDbWriteAndUnlock(h, false);
    return ERROR_INVALID_PARAMETER;
  }
  BYTE* byte;
  BYTE mask;
  PortDbLocateBit(h, port, &byte, &mask);
  *byte &= (BYTE)~mask;
  return PortDbWriteAndUnlock(h, true);
}

LONG PortDbResize(HPORTDB h, DWORD ports) {
  if (h == PORTDB_INVALID || !h || ports % kGrowStep != 0) return ERROR_INVALID_PARAMETER;
  if (!PortDbLockAndRefresh(h)) return ERROR_NOT_CONNECTED;
  // The database only grows: from 256 ports a resize to 1024 works, while asking for 0 or for the
  // present size gives ERROR_BAD_LENGTH.
  if (ports > kMaxPorts || ports <= PortsCovered(h)) {
    PortDbWriteAndUnlock(h, false);
    return ERROR_BAD_LENGTH;
  }
  if (!PortDbResizeBuffer(h, ports)) {
    PortDbWriteAndUnlock(h, false);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  return PortDbWriteAndUnlock(h, true);
}

LONG PortDbReadHead(HPORTDB h, BYTE head[kPortDbHeadBytes]) {
  // Cleared first, so after a failed read, or beyond the end of a short database, the ports show
  // as free.
  ZeroMemory(head, kPortDbHeadBytes);
  return PortDbGetUsage(h, head, kPortDbHeadBytes, PORTDB_USAGE_BITS, NULL);
}

bool PortDbHeadHas(const BYTE head[kPortDbHeadBytes], DWORD port) {
  // The lower bound is tested first because port 0 would wrap around in port - 1. Ports past the
  // head give false, which does not mean that they are free.
  return port >= 1 && port <= kPortDbHeadBytes * 8 && ((head[(port - 1) / 8] >> ((port - 1) % 8)) & 1);
}
