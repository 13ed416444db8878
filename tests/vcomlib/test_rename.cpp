// Renaming on registry-made devices: what moves with and without a DOS device name.
#include <gtest/gtest.h>

#include "database_spoiler.h"
#include "device_fixture.h"
#include "driver_ports.h"

#include <cfgmgr32.h>
#include "nimbrel_dll.h"

namespace {

std::string ProfilePort(const char* key) {
  char text[300] = {};
  GetProfileStringA("Ports", key, "", text, sizeof(text));
  return text;
}

class Rename : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll_.Loaded());
    testdev::ResetPortState();
    WriteProfileStringA("Ports", "COM5:", NULL);
    WriteProfileStringA("Ports", "COM9:", NULL);
    DefineDosDeviceA(DDD_REMOVE_DEFINITION, "COM9", NULL);
    while (QueryDosDeviceA("COM5", nullptr, 0) || GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      if (!DefineDosDeviceA(DDD_REMOVE_DEFINITION, "COM5", NULL)) break;
    }
  }
  // A virtual port COM5 of index 0, known to the database.
  void AddVirtualCom5() {
    ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM5)", "COM5", "vcom Device"}));
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice0", "COM5"));
    testdev::SetDatabase({5});
  }
  NimbrelDll dll_;
};

TEST_F(Rename, ArgumentChecks) {
  AddVirtualCom5();
  EXPECT_EQ(dll_.ChangeComNumber(5, 5), 0u);
  EXPECT_EQ(dll_.ChangeComNumber(0, 5), 87u);
  EXPECT_EQ(dll_.ChangeComNumber(5, 256), 87u);
  EXPECT_EQ(dll_.ChangeComNumber(6, 9), 2u) << "no virtual port index carries COM6";
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM5)"), "COM5");
}

TEST_F(Rename, OldNumberMustNotBeAPrefixOfAnother) {
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM12)", "COM12", "vcom Device"}));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice0", "COM1"));
  EXPECT_EQ(dll_.ChangeComNumber(1, 9), 2u);
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM12)"), "COM12");
}

TEST_F(Rename, NewNumberTakenChangesNothing) {
  AddVirtualCom5();
  testdev::SetDatabase({5, 9});
  WriteProfileStringA("Ports", "COM5:", "19200,e,7,1");
  EXPECT_EQ(dll_.ChangeComNumber(5, 9), 50000u);
  EXPECT_EQ(testdev::FriendlyNames(), std::vector<std::string>{"vcom Device (COM5)"});
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM5)"), "COM5");
  EXPECT_TRUE(testdev::DatabaseHas(5));
  EXPECT_EQ(ProfilePort("COM5:"), "19200,e,7,1");
  EXPECT_EQ(ProfilePort("COM9:"), "");
}

TEST_F(Rename, PortWithoutDosDeviceKeepsMapValue) {
  AddVirtualCom5();
  WriteProfileStringA("Ports", "COM5:", "19200,e,7,1");
  // The rename completes; only the final open of COM9 fails, as there is no kernel device.
  EXPECT_EQ(dll_.ChangeComNumber(5, 9), (unsigned long)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(testdev::FriendlyNames(), std::vector<std::string>{"vcom Device (COM9)"});
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM9)"), "COM9");
  EXPECT_FALSE(testdev::DatabaseHas(5));
  EXPECT_TRUE(testdev::DatabaseHas(9));
  EXPECT_EQ(ProfilePort("COM9:"), "19200,e,7,1");
  EXPECT_EQ(ProfilePort("COM5:"), "");
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice0"), "COM5");
  EXPECT_EQ(testdrv::DosTarget("COM9"), "");
}

TEST_F(Rename, MissingProfileEntryGetsDefaultSettings) {
  AddVirtualCom5();
  dll_.ChangeComNumber(5, 9);
  EXPECT_EQ(ProfilePort("COM9:"), "9600,n,8,1");
}

TEST_F(Rename, FriendlyNameWithoutDescriptionIsThePortName) {
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM5)", "COM5"}));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice0", "COM5"));
  dll_.ChangeComNumber(5, 9);
  EXPECT_EQ(testdev::FriendlyNames(), std::vector<std::string>{"COM9"});
}

TEST_F(Rename, PortNameFillingItsFieldIsRefused) {
  AddVirtualCom5();
  // 20 bytes of text without a terminator do not fit the 20-byte field with its NUL.
  std::string unterminated = "COM5" + std::string(16, '7');
  PortsClassDevices devices;
  devices.ForEachFriendlyName([&](DWORD, const char*, SP_DEVINFO_DATA* device) {
    HKEY key = SetupDiOpenDevRegKey(devices.Set(), device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_ALL_ACCESS);
    RegSetValueExA(key, "PortName", 0, REG_SZ, (const BYTE*)unterminated.data(), 20);
    RegCloseKey(key);
    return false;
  });
  EXPECT_EQ(dll_.ChangeComNumber(5, 9), (unsigned long)ERROR_INVALID_DATA);
  EXPECT_TRUE(testdev::DatabaseHas(5));
  EXPECT_FALSE(testdev::DatabaseHas(9));
}

// The number released is the one behind the port name's first three characters, whatever they
// are.
TEST_F(Rename, ReleasesTheNumberBehindTheFirstThreeCharacters) {
  for (const char* portName : {"com5", "LPT5"}) {
    SCOPED_TRACE(portName);
    testdev::ResetPortState();
    ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM5)", portName, "vcom Device"}));
    ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice0", "COM5"));
    testdev::SetDatabase({5});
    dll_.ChangeComNumber(5, 9);
    EXPECT_EQ(testdev::PortNameOf("vcom Device (COM9)"), "COM9");
    EXPECT_FALSE(testdev::DatabaseHas(5));
    EXPECT_TRUE(testdev::DatabaseHas(9));
  }
}

// The database opens but cannot be read when the rename checks the new number: the rename stops
// with the read's error and changes nothing, as when the number is taken.
TEST_F(Rename, DatabaseThatCannotBeReadStopsTheRename) {
  AddVirtualCom5();
  testdev::SetDatabase({5, 9});
  {
    testdb::SpoilAfterOpen spoil(dll_.Module());
    ASSERT_TRUE(spoil.Installed());
    EXPECT_EQ(dll_.ChangeComNumber(5, 9), (unsigned long)ERROR_NOT_CONNECTED);
    EXPECT_TRUE(spoil.Happened());
  }
  EXPECT_EQ(testdev::FriendlyNames(), std::vector<std::string>{"vcom Device (COM5)"});
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM5)"), "COM5");
}

TEST_F(Rename, PnPRefreshReportsTheConfigurationManagerResult) {
  // Wine's configuration manager answers CR_FAILURE; the value is passed through unchanged.
  unsigned long result = dll_.PnPRefresh();
  EXPECT_TRUE(result == CR_SUCCESS || result == CR_FAILURE) << result;
}

}  // namespace
