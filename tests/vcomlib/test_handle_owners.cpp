// The handle owners close what they hold exactly once: when they go, when they take another
// handle, and never after they handed the handle on.
#include <gtest/gtest.h>

#include <utility>

#include "handle_owners.h"

namespace {

// Judges ownership by asking the system whether a raw handle or key still works, not by the
// owner's own word. Each test keeps a raw copy, lets the owner act, and probes the copy with
// HandleOpen or KeyOpen. The probe has to come before another handle is opened, because the system
// may give a closed value out again.
bool HandleOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != FALSE;
}

bool KeyOpen(HKEY key) {
  DWORD values = 0;
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                          nullptr, nullptr) == ERROR_SUCCESS;
}

HANDLE NewEvent() { return CreateEventA(nullptr, TRUE, FALSE, nullptr); }

TEST(HandleOwners, CloseOnceWhenTheyGoOrTakeAnother) {
  // Both events exist before the first is closed, so the second cannot reuse its value.
  HANDLE first = NewEvent(), second = NewEvent();
  ASSERT_TRUE(HandleOpen(first) && HandleOpen(second));
  {
    OwnedHandle owner(first);
    EXPECT_TRUE(owner.Valid());
    owner.Reset(second);
    EXPECT_FALSE(HandleOpen(first)) << "Reset closes the handle held before";
    EXPECT_TRUE(HandleOpen(second));
    OwnedHandle moved(std::move(owner));
    // The moved-from owner is read on purpose: if it still held the handle, both destructors would
    // close it.
    EXPECT_FALSE(owner.Valid());
    EXPECT_EQ(moved.Get(), second);
  }
  EXPECT_FALSE(HandleOpen(second)) << "the owner it moved to closed it when it went";

  HANDLE kept = NewEvent();
  {
    OwnedHandle owner(kept);
    EXPECT_EQ(owner.Release(), kept);
  }
  EXPECT_TRUE(HandleOpen(kept)) << "a released handle stays open";
  // Release passed ownership to the test, so the test closes the event itself.
  CloseHandle(kept);
}

TEST(HandleOwners, ReceiveClosesTheOldKeyAndFailuresHoldNothing) {
  OwnedKey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.Receive()), ERROR_SUCCESS);
  HKEY first = key.Get();
  // Receive empties the owner and returns the address of its slot, which the next open fills.
  HKEY* slot = key.Receive();
  EXPECT_FALSE(KeyOpen(first)) << "Receive closed the key held before";
  EXPECT_EQ(*slot, nullptr);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, slot), ERROR_SUCCESS);
  HKEY second = key.Get();
  EXPECT_TRUE(KeyOpen(second));
  key.Reset();
  EXPECT_FALSE(KeyOpen(second));

  // What failing calls leave: nothing that counts as a handle.
  EXPECT_FALSE(OwnedHandle(INVALID_HANDLE_VALUE).Valid());
  // Windows calls report failure with either null or INVALID_HANDLE_VALUE, so both count as empty.
  EXPECT_FALSE(OwnedHandle(nullptr).Valid());
  EXPECT_FALSE(OwnedKey((HKEY)INVALID_HANDLE_VALUE).Valid());
  EXPECT_FALSE(OwnedDeviceInfoSet(INVALID_HANDLE_VALUE).Valid());
  EXPECT_FALSE(OwnedLocal<char>(nullptr).Valid());
}

}  // namespace
