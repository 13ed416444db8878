// The COM port number database on the real registry of a private Wine session.
#include <gtest/gtest.h>

#include "import_hook.h"
#include "portdb.h"
#include "registry_fixture.h"

using testreg::ReadValue;

namespace {

// Runs the port database functions against the real registry and compares the bytes they leave
// there. COMn is bit (n - 1) % 8 of byte (n - 1) / 8. Opening is the step that creates, migrates
// or merges the bitmap, so tests write their starting values before they call Open(). The
// fixture's db_ is closed by TearDown, and a test that opens a second time has to close it and set
// it back to PORTDB_INVALID first.
class PortDb : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deleting the key removes the bitmap and a pending merge value together. The results are
    // ignored because there may be nothing to delete.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey);
    testreg::DeleteValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue);
  }
  void TearDown() override {
    if (db_ != PORTDB_INVALID) PortDbClose(db_);
  }
  // A fatal assertion in a helper leaves only the helper, so after a failed open the test body
  // still runs on with an invalid handle.
  void Open() { ASSERT_EQ(PortDbOpen(&db_), ERROR_SUCCESS); }
  std::vector<BYTE> Stored() { return ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue); }
  void Store(const std::vector<BYTE>& bits) {
    ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue, REG_BINARY,
                                    bits.data(), (DWORD)bits.size()));
  }
  DWORD Ports() {
    DWORD count = 0;
    // Without a buffer the call reports just the size, counted in ports: 32 stored bytes give 256.
    EXPECT_EQ(PortDbGetUsage(db_, nullptr, 0, PORTDB_USAGE_BITS, &count), ERROR_SUCCESS);
    return count;
  }
  HPORTDB db_ = PORTDB_INVALID;
};

TEST_F(PortDb, OpenWithoutValueCreates256FreePorts) {
  Open();
  EXPECT_EQ(Stored(), std::vector<BYTE>(32, 0));
  EXPECT_EQ(Ports(), 256u);
  // Byte mode fills one byte per port, and the filler shows that all 256 were written.
  std::vector<BYTE> bytes(256, 0xEE);
  EXPECT_EQ(PortDbGetUsage(db_, bytes.data(), 256, PORTDB_USAGE_BYTES, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(bytes, std::vector<BYTE>(256, 0));
}

TEST_F(PortDb, BitPositionsOfPortNumbers) {
  Open();
  struct { DWORD port; size_t byte; BYTE mask; } cases[] = {
      {1, 0, 0x01}, {8, 0, 0x80}, {9, 1, 0x01}, {256, 31, 0x80}};
  // Each round releases its port, so the stored bitmap holds one bit at a time. Port 9 gives byte
  // 8 / 8 = 1 and bit 8 % 8 = 0, which is mask 0x01.
  for (auto& c : cases) {
    SCOPED_TRACE(c.port);
    ASSERT_EQ(PortDbClaim(db_, c.port, FALSE, nullptr), ERROR_SUCCESS);
    std::vector<BYTE> expected(32, 0);
    expected[c.byte] = c.mask;
    EXPECT_EQ(Stored(), expected);
    ASSERT_EQ(PortDbRelease(db_, c.port), ERROR_SUCCESS);
  }
}

TEST_F(PortDb, ValueOfAnotherTypeFailsOpen) {
  ASSERT_TRUE(testreg::WriteText(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue, "COM1"));
  // Starts as a value other than PORTDB_INVALID, so the check below proves that the failed open
  // wrote the handle.
  HPORTDB db = nullptr;
  EXPECT_EQ(PortDbOpen(&db), ERROR_ACCESS_DENIED);
  EXPECT_EQ(db, PORTDB_INVALID);
  // The failed open released the mutex: another open can take it.
  HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kPortDbMutexName);
  if (mutex) {
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
}

TEST_F(PortDb, MigratesFromSerialServiceKey) {
  std::vector<BYTE> old(32, 0);
  // 0x05 marks COM1 and COM3; 0x40 in byte 3 is bit 6, so 3 * 8 + 6 + 1 = COM31.
  old[0] = 0x05;
  old[3] = 0x40;
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, REG_BINARY,
                                  old.data(), (DWORD)old.size()));
  Open();
  EXPECT_EQ(Stored(), old);
  // Starts as true, so the check fails unless the read reports that the value is gone.
  bool found = true;
  ReadValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, nullptr, &found);
  EXPECT_FALSE(found) << "the old value is deleted after the move";
}

// Refuses the next write of "ComDB" made through this program's import of RegSetValueExA.
bool g_refuseComDbWrite = false;
// Has to point to the installed hook before a write goes through the replacement, which uses it to
// reach the real function.
testhook::ImportHook* g_setValueHook = nullptr;
LONG WINAPI RefuseComDbWrite(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  if (g_refuseComDbWrite && name && !strcmp(name, kPortDbValue)) {
    // Clearing the flag limits the refusal to one write and lets the test see that the write was
    // attempted.
    g_refuseComDbWrite = false;
    return ERROR_ACCESS_DENIED;
  }
  typedef LONG(WINAPI * SetValueFn)(HKEY, LPCSTR, DWORD, DWORD, const BYTE*, DWORD);
  return g_setValueHook->Original<SetValueFn>()(key, name, reserved, type, data, size);
}

// The first migration fails when it writes the new value and leaves the arbiter key behind; the
// next open still finds no bitmap there and moves the old one over.
TEST_F(PortDb, FailedMigrationIsMadeAgainByTheNextOpen) {
  std::vector<BYTE> old(32, 0);
  old[1] = 0x81;
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, REG_BINARY,
                                  old.data(), (DWORD)old.size()));
  {
    testhook::ImportHook hook(GetModuleHandleA(nullptr), "advapi32.dll", "RegSetValueExA", (void*)&RefuseComDbWrite);
    ASSERT_TRUE(hook.Installed());
    g_setValueHook = &hook;
    // Set only after the old bitmap was stored, because that write uses the same value name.
    g_refuseComDbWrite = true;
    HPORTDB db = nullptr;
    EXPECT_EQ(PortDbOpen(&db), ERROR_ACCESS_DENIED);
    EXPECT_EQ(db, PORTDB_INVALID);
    EXPECT_FALSE(g_refuseComDbWrite) << "the migration's write was refused";
    g_refuseComDbWrite = false;
  }
  HKEY arbiter;
  // The key now exists without a bitmap. An open that took the key alone as proof of a finished
  // migration would lose the old numbers.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, 0, KEY_READ, &arbiter), ERROR_SUCCESS)
      << "the failed attempt left the key";
  RegCloseKey(arbiter);
  bool found = false;
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, nullptr, &found), old);
  EXPECT_TRUE(found) << "the old bitmap is kept after the failed write";

  Open();
  EXPECT_EQ(Stored(), old) << "COM9 and COM16 stay taken";
  ReadValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, nullptr, &found);
  EXPECT_FALSE(found);
}

TEST_F(PortDb, ExistingArbiterKeyIsNotMigratedInto) {
  Store(std::vector<BYTE>(32, 0));
  // The old bitmap marks every port and the new one none, so even a partial migration would show.
  std::vector<BYTE> old(32, 0xFF);
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, REG_BINARY,
                                  old.data(), (DWORD)old.size()));
  Open();
  EXPECT_EQ(Stored(), std::vector<BYTE>(32, 0));
  bool found = false;
  ReadValue(HKEY_LOCAL_MACHINE, kPortDbOldKey, kPortDbValue, nullptr, &found);
  EXPECT_TRUE(found);
}

TEST_F(PortDb, ShortMergeIsAppliedAndDeleted) {
  std::vector<BYTE> bits(32, 0);
  bits[0] = 0x01;
  Store(bits);
  // The merge is combined with the bitmap by OR: byte 0 becomes 0x01 | 0x02 = 0x03. The other bits
  // add COM21 (2 * 8 + 4 + 1) and COM32 (3 * 8 + 7 + 1), and the bytes past the fourth stay as
  // they were.
  BYTE merge[4] = {0x02, 0x00, 0x10, 0x80};
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbMergeValue,
                                  REG_BINARY, merge, sizeof(merge)));
  Open();
  std::vector<BYTE> expected(32, 0);
  expected[0] = 0x03;
  expected[2] = 0x10;
  expected[3] = 0x80;
  EXPECT_EQ(Stored(), expected);
  bool found = true;
  ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbMergeValue, nullptr, &found);
  EXPECT_FALSE(found);
}

TEST_F(PortDb, MergeLongerThanDatabaseIsKept) {
  Store(std::vector<BYTE>(8, 0));
  // The merge covers 128 ports and the database 64. It is neither cut to fit nor allowed to grow
  // the database, and it stays in the registry.
  std::vector<BYTE> merge(16, 0xFF);
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbMergeValue,
                                  REG_BINARY, merge.data(), (DWORD)merge.size()));
  Open();
  EXPECT_EQ(Stored(), std::vector<BYTE>(8, 0));
  bool found = false;
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbMergeValue, nullptr, &found),
            merge);
  EXPECT_TRUE(found);
}

TEST_F(PortDb, ClaimOfTakenNumberWithAndWithoutForce) {
  Open();
  ASSERT_EQ(PortDbClaim(db_, 5, FALSE, nullptr), ERROR_SUCCESS);
  std::vector<BYTE> before = Stored();
  BOOL wasInUse = FALSE;
  EXPECT_EQ(PortDbClaim(db_, 5, FALSE, &wasInUse), ERROR_SHARING_VIOLATION);
  // Force succeeds on a taken number and reports that it was in use; the bit was already set, so
  // the bitmap stays the same.
  EXPECT_EQ(PortDbClaim(db_, 5, TRUE, &wasInUse), ERROR_SUCCESS);
  EXPECT_TRUE(wasInUse);
  EXPECT_EQ(Stored(), before);
  // wasInUse is still TRUE from the call before, so the claim of a free number has to write FALSE
  // itself.
  EXPECT_EQ(PortDbClaim(db_, 6, TRUE, &wasInUse), ERROR_SUCCESS);
  EXPECT_FALSE(wasInUse);
}

TEST_F(PortDb, ClaimBeyondTheEndGrowsInSteps) {
  std::vector<BYTE> bits(32, 0);
  bits[0] = 0x81;
  bits[31] = 0x80;
  Store(bits);
  Open();
  // Port 300 lies past the 256 stored, and the bitmap grows to 1024 ports, not just to 300.
  ASSERT_EQ(PortDbClaim(db_, 300, FALSE, nullptr), ERROR_SUCCESS);
  std::vector<BYTE> stored = Stored();
  ASSERT_EQ(stored.size(), 128u);
  EXPECT_TRUE(std::equal(bits.begin(), bits.end(), stored.begin()));
  // Port 300 is byte 299 / 8 = 37, bit 299 % 8 = 3, so that byte is 0x08.
  EXPECT_EQ(stored[299 / 8], 1 << (299 % 8));
  ASSERT_EQ(PortDbClaim(db_, 1025, FALSE, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(Stored().size(), 256u);
  ASSERT_EQ(PortDbClaim(db_, 4096, FALSE, nullptr), ERROR_SUCCESS);
  // The highest port that can be claimed leaves 640 bytes, room for 5120 ports, which is more than
  // the 4096 that can be used.
  EXPECT_EQ(Stored().size(), 640u);
}

TEST_F(PortDb, InvalidArguments) {
  Open();
  EXPECT_EQ(PortDbClaim(db_, 0, FALSE, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(PortDbClaim(db_, 4097, FALSE, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(PortDbRelease(db_, 0), ERROR_INVALID_PARAMETER);
  // Release does not grow the database as a claim does: 257 is past its end and is an error.
  EXPECT_EQ(PortDbRelease(db_, 257), ERROR_INVALID_PARAMETER);
  // With neither a buffer nor a count there is nowhere to put a result.
  EXPECT_EQ(PortDbGetUsage(db_, nullptr, 0, PORTDB_USAGE_BITS, nullptr), ERROR_INVALID_PARAMETER);
  BYTE buffer[4];
  EXPECT_EQ(PortDbGetUsage(db_, buffer, 4, 2, nullptr), ERROR_INVALID_PARAMETER);
  DWORD port;
  for (HPORTDB bad : {PORTDB_INVALID}) {
    EXPECT_EQ(PortDbClaim(bad, 5, FALSE, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortDbRelease(bad, 5), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortDbClaimNextFree(bad, &port), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortDbResize(bad, 2048), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortDbGetUsage(bad, buffer, 4, PORTDB_USAGE_BITS, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortDbClose(bad), ERROR_INVALID_PARAMETER);
  }
  // The refused calls left no trace: no bit is set and the claim of 4097 did not enlarge the
  // value.
  EXPECT_EQ(Stored(), std::vector<BYTE>(32, 0));
}

TEST_F(PortDb, Resize) {
  Store(std::vector<BYTE>(128, 0));
  Open();
  EXPECT_EQ(PortDbResize(db_, 2048), ERROR_SUCCESS);
  EXPECT_EQ(Stored().size(), 256u);
  // 1000 is not a multiple of 1024 and gets an error of its own. The next three are multiples but
  // are smaller than the current 2048, equal to it, or above 4096.
  EXPECT_EQ(PortDbResize(db_, 1000), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(PortDbResize(db_, 1024), ERROR_BAD_LENGTH);
  EXPECT_EQ(PortDbResize(db_, 2048), ERROR_BAD_LENGTH);
  EXPECT_EQ(PortDbResize(db_, 5120), ERROR_BAD_LENGTH);
  EXPECT_EQ(Stored().size(), 256u);
}

TEST_F(PortDb, UsageInBitModeIsLimitedByTheBuffer) {
  std::vector<BYTE> bits(128, 0);
  bits[1] = 0x01;
  // This byte lies past the 32 that are read below, so it must not affect the result.
  bits[40] = 0xFF;
  Store(bits);
  Open();
  std::vector<BYTE> head(32, 0xEE);
  DWORD count = 0;
  EXPECT_EQ(PortDbGetUsage(db_, head.data(), 32, PORTDB_USAGE_BITS, &count), ERROR_SUCCESS);
  // The count covers what fitted in the buffer, 32 * 8 = 256 ports, while the query without a
  // buffer reports all 1024.
  EXPECT_EQ(count, 256u);
  EXPECT_EQ(head, std::vector<BYTE>(bits.begin(), bits.begin() + 32));
  EXPECT_EQ(Ports(), 1024u);
}

TEST_F(PortDb, ClaimNextFree) {
  Open();
  DWORD port = 0;
  EXPECT_EQ(PortDbClaimNextFree(db_, &port), ERROR_SUCCESS);
  // The search starts at COM3: COM1 and COM2 are passed over although their bits are clear.
  EXPECT_EQ(port, 3u);
  EXPECT_EQ(PortDbClaimNextFree(db_, &port), ERROR_SUCCESS);
  EXPECT_EQ(port, 4u);
  PortDbClose(db_);
  // Reset after the close, so that TearDown does not close the same handle again if the next open
  // fails.
  db_ = PORTDB_INVALID;

  Store(std::vector<BYTE>(32, 0xFF));
  Open();
  EXPECT_EQ(PortDbClaimNextFree(db_, &port), ERROR_SUCCESS);
  // With all 256 ports taken the claim extends the database to 1024 ports and takes the first new
  // one.
  EXPECT_EQ(port, 257u);
  EXPECT_EQ(Stored().size(), 128u);
  PortDbClose(db_);
  db_ = PORTDB_INVALID;

  // 512 bytes are 4096 ports, the limit, so a full bitmap of this size cannot grow and the claim
  // fails without changing it.
  Store(std::vector<BYTE>(512, 0xFF));
  Open();
  EXPECT_EQ(PortDbClaimNextFree(db_, &port), ERROR_NO_LOG_SPACE);
  EXPECT_EQ(Stored(), std::vector<BYTE>(512, 0xFF));
}

TEST_F(PortDb, ChangeByAnotherProcessIsSeenByTheNextOperation) {
  Open();
  // The other process claims its port while this handle is already open, so a bitmap remembered
  // from the open would be out of date.
  ASSERT_EQ(testreg::RunSibling("portdb_worker.exe", "claim 7"), 0);
  EXPECT_EQ(PortDbClaim(db_, 7, FALSE, nullptr), ERROR_SHARING_VIOLATION);
  ASSERT_EQ(PortDbClaim(db_, 9, FALSE, nullptr), ERROR_SUCCESS);
  std::vector<BYTE> stored = Stored();
  // COM7, set by the other process, is still there after this handle wrote COM9: the write started
  // from the current bitmap.
  EXPECT_EQ(stored[0], 0x40);
  EXPECT_EQ(stored[1], 0x01);
}

TEST_F(PortDb, ConcurrentProcessesLoseNoBitAndSetNoPhantom) {
  Open();
  const int kWorkers = 6, kPerWorker = 5, kRounds = 40;
  std::vector<HANDLE> workers;
  for (int w = 0; w < kWorkers; ++w) {
    // The workers get separate ranges, 10 to 14, 50 to 54 and so on up to 210 to 214. They never
    // compete for a number, but they all rewrite the same registry value, where an unguarded
    // update would drop another worker's bits.
    DWORD first = 10 + w * 40;
    workers.push_back(testreg::StartSibling(
        "portdb_worker.exe", "churn " + std::to_string(first) + " " + std::to_string(kPerWorker) +
                                 " " + std::to_string(kRounds)));
  }
  // The bitmap is read only after all workers have exited, when it can no longer change.
  for (HANDLE h : workers) EXPECT_EQ(testreg::WaitExit(h), 0);
  std::vector<BYTE> stored = Stored();
  ASSERT_EQ(stored.size(), 32u);
  int set = 0;
  for (DWORD n = 1; n <= 256; ++n) {
    bool taken = (stored[(n - 1) / 8] >> ((n - 1) % 8)) & 1;
    bool expected = false;
    for (int w = 0; w < kWorkers; ++w) {
      DWORD first = 10 + w * 40;
      if (n >= first && n < first + kPerWorker) expected = true;
    }
    // Checks both directions: a bit missing inside a range was lost, and a bit set outside the
    // ranges is a phantom.
    EXPECT_EQ(taken, expected) << "COM" << n;
    set += taken;
  }
  EXPECT_EQ(set, kWorkers * kPerWorker);
}

}  // namespace
