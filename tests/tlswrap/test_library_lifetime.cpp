// Loading and freeing Tarsio.dll again and again costs the host process no thread-storage slot.
// Run where no PEM files lie: OPENSSL_init starts OpenSSL, makes a context and fails on the
// missing certificate. Starting OpenSSL pins the library in the process (OpenSSL keeps its own
// module loaded until the process ends), so the cycles without it come first.
#include <windows.h>

#include <gtest/gtest.h>

#include "tls_slots.h"

namespace {

bool Loaded() { return GetModuleHandleA("Tarsio.dll") != nullptr; }

// One load, `call` on the library, one FreeLibrary.
template <typename Call>
void LoadCallFree(Call call) {
  const HMODULE library = LoadLibraryA("Tarsio.dll");
  ASSERT_NE(library, nullptr);
  call(library);
  FreeLibrary(library);
}

template <typename Fn>
Fn Export(HMODULE library, const char* name) {
  const Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  EXPECT_NE(fn, nullptr) << name;
  return fn;
}

// A call that leaves OpenSSL unstarted: no connection is live before OPENSSL_init.
void PendingBeforeInit(HMODULE library) {
  const auto pending = Export<int (*)(int)>(library, "OPENSSL_pending");
  if (pending) {
    EXPECT_EQ(pending(1), -1);
  }
}

void InitThenUninit(HMODULE library) {
  const auto init = Export<int (*)(int)>(library, "OPENSSL_init");
  const auto uninit = Export<void (*)()>(library, "OPENSSL_uninit");
  if (!init || !uninit) return;
  EXPECT_EQ(init(0), -1);
  uninit();
}

}  // namespace

TEST(TarsioLifetime, LoadCallFreeCyclesLeaveTheHostsNextTlsSlot) {
  LoadCallFree(PendingBeforeInit);  // what the process sets up once (the system libraries Tarsio imports)
  ASSERT_FALSE(Loaded()) << "FreeLibrary left the library loaded";
  const DWORD before = NextTlsSlot();
  for (int cycle = 0; cycle < 20; ++cycle) {
    LoadCallFree(PendingBeforeInit);
    ASSERT_FALSE(Loaded()) << "cycle " << cycle;
  }
  EXPECT_EQ(NextTlsSlot(), before) << "without OpenSSL started";

  // The first start takes OpenSSL's own keys (error queue, random generators and the like) for
  // the pinned library; later cycles take none.
  LoadCallFree(InitThenUninit);
  ASSERT_TRUE(Loaded()) << "OpenSSL no longer pins the library: count its keys over reloads";
  const DWORD started = NextTlsSlot();
  for (int cycle = 0; cycle < 20; ++cycle) LoadCallFree(InitThenUninit);
  EXPECT_EQ(NextTlsSlot(), started) << "with OpenSSL started";
}
