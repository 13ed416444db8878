// "Another program" that leaves an unreadable "ComDB" (a text value) the moment the library's
// database open releases the database mutex: the library's next database operation must re-read
// the value and fail. The moment is caught through the module's import of ReleaseMutex.
#pragma once
#include <windows.h>

#include "import_hook.h"
#include "portdb.h"
#include "registry_fixture.h"

namespace testdb {

class SpoilAfterOpen {
 public:
  explicit SpoilAfterOpen(HMODULE library)
      : hook_(library, "kernel32.dll", "ReleaseMutex", (void*)&ReleaseThenSpoil) {
    release_ = hook_.Original<ReleaseMutexFn>();
    pending_ = true;
    happened_ = false;
  }
  ~SpoilAfterOpen() { pending_ = false; }
  bool Installed() const { return hook_.Installed(); }
  bool Happened() const { return happened_; }

 private:
  typedef BOOL(WINAPI* ReleaseMutexFn)(HANDLE);

  static BOOL WINAPI ReleaseThenSpoil(HANDLE mutex) {
    BOOL released = release_(mutex);
    if (pending_) {
      pending_ = false;
      happened_ = testreg::WriteText(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue, "not a bitmap");
    }
    return released;
  }

  testhook::ImportHook hook_;
  static inline ReleaseMutexFn release_ = nullptr;
  static inline bool pending_ = false;
  static inline bool happened_ = false;
};

}  // namespace testdb
