// The survey and renaming on the driver stand-in's own ports (COM3 to COM6, indexes 1 to 4).
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "driver_ports.h"
#include "nimbrel_dll.h"

using namespace testdrv;

namespace {

class DriverSurvey : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test calls into a DLL
  // that did not load.
  void SetUp() override { ASSERT_TRUE(dll_.Loaded()); }
  std::vector<unsigned char> Table() {
    // The filler differs from the status values expected below, so an entry the call left
    // unwritten cannot pass for a result.
    std::vector<unsigned char> table(255, 0xAA);
    EXPECT_EQ(dll_.GetComInfo(table.data(), 255), 1);
    return table;
  }
  NimbrelDll dll_;
};

TEST_F(DriverSurvey, StatusTable) {
  std::vector<unsigned char> table = Table();
  EXPECT_EQ(table[0], 255) << "Wine's own COM1 in the serial device map";
  EXPECT_EQ(table[1], 0);
  for (int n = kFirstCom; n < kFirstCom + kPorts; ++n) EXPECT_EQ(table[n - 1], 3) << "COM" << n;
  // Index 3 + 4 - 1 = 6 is COM7, the first number after the driver's ports.
  EXPECT_EQ(table[kFirstCom + kPorts - 1], 0);

  // A driver port whose map value is gone, and a built-in port device.
  testreg::DeleteValue(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, "\\Device\\vcomDevice3");
  ASSERT_TRUE(testdev::AddPortDevice({"Communications Port (COM2)", "COM2", "", "Serial"}));
  table = Table();
  EXPECT_EQ(table[4], 2) << "COM5 without its map value";
  EXPECT_EQ(table[1], 255) << "COM2, another driver's port";
}

TEST_F(DriverSurvey, VirtualPortQueries) {
  for (int i = 0; i < kPorts; ++i) {
    int n = kFirstCom + i;
    EXPECT_EQ(dll_.IsVirtualCom(n), 1) << n;
    EXPECT_EQ(dll_.IsVirtualComV2(n), 1) << n;
    // Indexes count from 1: i = 0 asks for index 1 and expects COM3.
    EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(i + 1), n);
    EXPECT_EQ(dll_.IsComNumUsed(n), 1) << n;
  }
  EXPECT_EQ(dll_.IsVirtualCom(1), 0);
  EXPECT_EQ(dll_.IsVirtualComV2(1), 0);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(0), 0);
}

TEST_F(DriverSurvey, OpenState) {
  EXPECT_EQ(dll_.IsComOpenedOrComError(kFirstCom), 0);
  EXPECT_EQ(dll_.IsComOpenedOrComError(200), 2);
  HANDLE held = OpenCom(kFirstCom + 1);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(dll_.IsComOpenedOrComError(kFirstCom + 1), 1) << "held by another program";
  EXPECT_EQ(WriteCom(held, "still mine"), 10u) << "the check took nothing from the holder";
  CloseHandle(held);
  EXPECT_EQ(dll_.IsComOpenedOrComError(kFirstCom + 1), 0) << "free again";
}

// InitDevice takes no port that another program holds: it moves the next one up instead.
TEST_F(DriverSurvey, InitDeviceLeavesAPortAnotherProgramHolds) {
  HANDLE terminal = OpenCom(kFirstCom + kPorts - 1);  // COM6, index 4, the highest
  ASSERT_NE(terminal, INVALID_HANDLE_VALUE);
  int reboot = 0;
  EXPECT_EQ(dll_.Get<int (*)(int*)>("?InitDevice@@YAHPAH@Z")(&reboot), 0);
  EXPECT_EQ(dll_.GetManageComNumber(), 255);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(4), 6) << "the held port keeps its number";
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(3), 255) << "COM5 moved up instead";
  EXPECT_EQ(WriteCom(terminal, "x"), 1u) << "the terminal still has its port";
  CloseHandle(terminal);
}

class DriverRename : public DriverSurvey {};

TEST_F(DriverRename, MovesEveryRecordAndTheNewNameOpensTheSamePort) {
  WriteProfileStringA("Ports", "COM4:", "19200,e,7,1");
  EXPECT_EQ(dll_.ChangeComNumber(4, 9), 0u);
  std::vector<std::string> names = testdev::FriendlyNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "vcom Device (COM9)"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "vcom Device (COM4)"), names.end());
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM9)"), "COM9");
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice2"), "COM9");
  EXPECT_EQ(DosTarget("COM9"), "\\Device\\vcomDevice2");
  EXPECT_EQ(DosTarget("COM4"), "");
  EXPECT_FALSE(testdev::DatabaseHas(4));
  EXPECT_TRUE(testdev::DatabaseHas(9));
  char text[64] = {};
  GetProfileStringA("Ports", "COM9:", "", text, sizeof(text));
  EXPECT_STREQ(text, "19200,e,7,1");
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(2), 9);
  EXPECT_EQ(dll_.IsVirtualCom(9), 1);

  HANDLE management = OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED);
  ASSERT_NE(management, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Delivered(management, 2, 9, "same port"), "same port");
  CloseHandle(management);
}

TEST_F(DriverRename, NewNumberTakenChangesNothing) {
  // COM5 is the driver's third port, so the move is refused before any of the records below
  // changes.
  EXPECT_EQ(dll_.ChangeComNumber(4, 5), 50000u);
  EXPECT_EQ(DosTarget("COM4"), "\\Device\\vcomDevice2");
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice2"), "COM4");
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM4)"), "COM4");
  EXPECT_TRUE(testdev::DatabaseHas(4));
}

TEST_F(DriverRename, FirstPortIsNotMistakenForALongerNumber) {
  // COM1 is Wine's own port; no driver port carries it, and "COM12" must not match "COM1".
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice40", "COM1"));
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM12)", "COM12", "vcom Device"}));
  EXPECT_EQ(dll_.ChangeComNumber(1, 20), 2u);
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM12)"), "COM12");
}

}  // namespace
