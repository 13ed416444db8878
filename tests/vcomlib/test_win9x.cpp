// The Windows 9x branches, run under Wine's per-program version setting "win98".
#include <gtest/gtest.h>

#include <cstdio>

#include "device_fixture.h"
#include "nimbrel_dll.h"

namespace {

// The key index and the COM number are independent: index 0 can hold COM7. A failed write is
// recorded as a fatal failure but returns only from this helper, not from its caller.
void SetWin9xPort(int index, const char* portName) {
  char key[64];
  snprintf(key, sizeof(key), WIN9X_PORT_KEY_FORMAT, index);
  ASSERT_TRUE(testreg::WriteText(HKEY_LOCAL_MACHINE, key, WIN9X_PORTNAME_VALUE, portName));
}

// Sets up two separate sources of port numbers: the serial map with COM5 and COM50, and the port
// keys 0, 3 and 4 with COM7, COM9 and COM2. The gaps at indexes 1 and 2 are deliberate, since
// several tests depend on them.
class Win9x : public ::testing::Test {
 protected:
  void SetUp() override {
    // The top bit of GetVersion is set on the Windows 9x family and clear on NT.
    ASSERT_NE(GetVersion() & 0x80000000u, 0u) << "this program must run with Wine's version win98";
    ASSERT_TRUE(dll_.Loaded());
    // Deleted up front, so that finding the key in TearDown can only mean it was created during
    // the test.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey);
    testdev::ClearSerialMap();
    ASSERT_TRUE(testdev::SetMapValue("Serial5", "COM5"));
    ASSERT_TRUE(testdev::SetMapValue("Serial50", "COM50"));
    SetWin9xPort(0, "COM7");
    SetWin9xPort(3, "COM9");
    SetWin9xPort(4, "COM2");
  }
  void TearDown() override {
    HKEY key;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "the Windows 9x branches never open the database";
  }
  NimbrelDll dll_;
};

// COM1 counts as used although neither source lists it. Numbers outside 1 to 127 give 0, the same
// answer as a free number.
TEST_F(Win9x, NumbersInUse) {
  EXPECT_EQ(dll_.GetMaxComNum(), 127);
  EXPECT_EQ(dll_.IsComNumUsed(0), 0);
  EXPECT_EQ(dll_.IsComNumUsed(1), 1);
  EXPECT_EQ(dll_.IsComNumUsed(2), 1);
  EXPECT_EQ(dll_.IsComNumUsed(5), 1);
  EXPECT_EQ(dll_.IsComNumUsed(6), 0);
  EXPECT_EQ(dll_.IsComNumUsed(50), 1);
  EXPECT_EQ(dll_.IsComNumUsed(128), 0);
}

// COM5 is only in the serial map and has no port key, so it is taken but not virtual. An index
// without a key gives 0.
TEST_F(Win9x, VirtualPortKeys) {
  EXPECT_EQ(dll_.IsVirtualCom(7), 1);
  EXPECT_EQ(dll_.IsVirtualCom(9), 1);
  EXPECT_EQ(dll_.IsVirtualComV2(9), 1);
  EXPECT_EQ(dll_.IsVirtualCom(2), 0) << "COM1 and COM2 are never virtual";
  EXPECT_EQ(dll_.IsVirtualCom(5), 0);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(0), 7);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(3), 9);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(1), 0);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(127), 0);
}

// Byte n - 1 describes COMn, so COM50 is at offset 49. A buffer of 126 bytes is refused, and the
// 0xAA filling shows that free numbers are really written as 0.
TEST_F(Win9x, StatusTable) {
  std::vector<unsigned char> table(127, 0xAA);
  EXPECT_EQ(dll_.GetComInfo(table.data(), 126), 0);
  ASSERT_EQ(dll_.GetComInfo(table.data(), 127), 1);
  std::vector<unsigned char> expected(127, 0);
  expected[0] = 255;
  expected[1] = 3;  // taken, then claimed by the virtual port key of index 4
  expected[4] = 255;
  expected[49] = 255;
  expected[6] = 3;
  expected[8] = 3;
  EXPECT_EQ(table, expected);
}

// Result 50 is ERROR_NOT_SUPPORTED. Keeping the same number still succeeds, so that case must not
// end in the refusal.
TEST_F(Win9x, RenamingIsNotSupported) {
  EXPECT_EQ(dll_.ChangeComNumber(7, 8), 50u);
  EXPECT_EQ(dll_.ChangeComNumber(7, 7), 0u);
}

bool Win9xKeyExists(int index) {
  char key[64];
  snprintf(key, sizeof(key), WIN9X_PORT_KEY_FORMAT, index);
  HKEY handle;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

TEST_F(Win9x, RemovalDeletesTheKeysUpToTheFirstMissingIndex) {
  typedef int (*UninstallFn)(int);
  EXPECT_EQ(dll_.Get<UninstallFn>("?UninstallVirtualCom@@YAHH@Z")(0), 0) << "no device removal on Windows 9x";
  EXPECT_TRUE(Win9xKeyExists(0));
  // Index 1 makes a run of two keys before the gap at 2. The walk deletes it again, so the tests
  // that expect no key there still hold.
  SetWin9xPort(1, "COM8");
  EXPECT_EQ(dll_.Get<int (*)()>("?UninstallVirtualComDriver@@YAHXZ")(), 1);
  EXPECT_FALSE(Win9xKeyExists(0));
  EXPECT_FALSE(Win9xKeyExists(1));
  EXPECT_TRUE(Win9xKeyExists(3)) << "index 2 is missing: the walk stops there";
  EXPECT_TRUE(Win9xKeyExists(4));
}

TEST_F(Win9x, NothingIsInstalledAndParameterCallsFailWithoutAPort) {
  // Starts at 1 so that the 0 checked afterwards must have been written by the call.
  int reboot = 1;
  EXPECT_EQ(dll_.Get<int (*)(unsigned long, int*)>("?EnumationComNumber@@YAHKPAH@Z")(1, &reboot), 0);
  EXPECT_EQ(reboot, 0);
  int baud = 0;
  EXPECT_EQ(dll_.Get<int (*)(int, int*, int*, int*, int*)>("?GetComPara@@YAHHPAH000@Z")(3, &baud, &baud, &baud, &baud),
            0)
      << "no management port";
}

}  // namespace
