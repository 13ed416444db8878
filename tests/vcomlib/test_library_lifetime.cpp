// Loading and freeing Nimbrel.dll again and again costs the host process no thread-storage slot.
#include <gtest/gtest.h>

#include "nimbrel_dll.h"
#include "tls_slots.h"

namespace {

// One load, a call that needs no driver (no management port is open before InitDevice), a free.
void LoadCallFree() {
  NimbrelDll dll;
  ASSERT_TRUE(dll.Loaded());
  EXPECT_EQ(dll.GetManageComNumber(), 0);
}

}  // namespace

TEST(NimbrelLifetime, LoadCallFreeCyclesLeaveTheHostsNextTlsSlot) {
  LoadCallFree();  // what the process sets up once (the system libraries Nimbrel imports)
  ASSERT_EQ(GetModuleHandleA("Nimbrel.dll"), nullptr) << "FreeLibrary left the library loaded";
  const DWORD before = NextTlsSlot();
  for (int cycle = 0; cycle < 20; ++cycle) LoadCallFree();
  EXPECT_EQ(NextTlsSlot(), before);
}
