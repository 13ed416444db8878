// The port survey on registry-made Ports devices, the serial device map and the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "database_spoiler.h"
#include "device_fixture.h"
#include "nimbrel_dll.h"
#include "text_search.h"

using testdev::PortDevice;

namespace {

// Checks the survey through the loaded DLL, each test starting from a reset port state. COM number
// n is entry n - 1 of the table. As the cases show, 0 is a free number, 1 a virtual port's map
// value alone, 2 its device alone, 3 both, and 255 a number that is taken otherwise or cannot be
// determined. The tests place devices, map values and database bits first and call the DLL
// afterwards, as each query is expected to reflect the sources at that moment.
class Survey : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll_.Loaded());
    testdev::ResetPortState();
  }
  std::vector<unsigned char> Table(int length = 255) {
    // 0xAA is none of the status values, so an entry the survey did not write shows up in the
    // comparison.
    std::vector<unsigned char> table(length, 0xAA);
    EXPECT_EQ(dll_.GetComInfo(table.data(), length), 1);
    return table;
  }
  NimbrelDll dll_;
};

TEST(TextSearch, FindNoCase) {
  const char* text = "Serial Port (com7)";
  // The result points into the searched text itself: "Serial Port (" is 13 characters long, so the
  // match starts at offset 13.
  EXPECT_EQ(FindNoCase(text, "COM"), text + 13);
  const char* lower = "x vcom device";
  EXPECT_EQ(FindNoCase(lower, "vcom Device"), lower + 2);
  EXPECT_EQ(FindNoCase("vcom Device (COM5)", "COM9"), nullptr);
  // A null text or a null pattern counts as not found.
  EXPECT_EQ(FindNoCase(nullptr, "COM"), nullptr);
  EXPECT_EQ(FindNoCase("COM1", nullptr), nullptr);
}

TEST(TextSearch, NumbersInNames) {
  // The number must directly follow "(COM", in either case. 0 stands for no number, which works
  // because no port is COM0.
  struct { const char* name; int number; } friendly[] = {
      {"vcom Device (COM5)", 5}, {"Communications Port (com12)", 12}, {"vcom Device (COMx)", 0},
      {"vcom Device (COM)", 0},  {"COM3 without parenthesis", 0},     {"", 0}};
  for (auto& c : friendly) EXPECT_EQ(ComNumberFromFriendlyName(c.name), c.number) << c.name;
  // Reading stops at the first character that is no digit. Empty text also gives 0, so the result
  // alone does not tell a missing number from a zero.
  struct { const char* text; unsigned long value; } prefixes[] = {{"12", 12}, {"7x", 7}, {"", 0}};
  for (auto& c : prefixes) EXPECT_EQ(ParseDecimalPrefix(c.text), c.value) << c.text;
  EXPECT_EQ(ComNumberFromPortName("COM9"), 9);
  EXPECT_EQ(ComNumberFromPortName("LPT9"), 0);
  EXPECT_TRUE(NameCarriesComNumber("vcom Device (COM1)", 1, true));
  // The digits must end where the number does: 12 starts with 1 but is another port.
  EXPECT_FALSE(NameCarriesComNumber("vcom Device (COM12)", 1, true));
  EXPECT_FALSE(NameCarriesComNumber("COM1 vcom Device", 1, true));
}

// The database opens but cannot be read afterwards: its numbers are undetermined (taken), as with
// a database that does not open, never free.
TEST_F(Survey, DatabaseThatCannotBeReadAfterItsOpenLeavesTheNumbersTaken) {
  testdev::SetDatabase({10});
  // Installed after SetDatabase, so the bit for COM10 is written normally and only the survey's
  // own read fails.
  testdb::SpoilAfterOpen spoil(dll_.Module());
  ASSERT_TRUE(spoil.Installed());
  std::vector<unsigned char> table = Table();
  ASSERT_TRUE(spoil.Happened());
  EXPECT_EQ(table[9], 255) << "COM10 is taken";
  // The telling check, since COM10 would read 255 from a working database too, whereas COM20 would
  // read 0.
  EXPECT_EQ(table[19], 255) << "COM20 is undetermined, not free";
  EXPECT_EQ(std::count(table.begin(), table.end(), 0), 0);
}

TEST_F(Survey, MaxComNumberAndTableLength) {
  EXPECT_EQ(dll_.GetMaxComNum(), 255);
  std::vector<unsigned char> table(254, 0xAA);
  // One entry short of the 255 needed. The call answers 0 and must not fill even the part that
  // would fit.
  EXPECT_EQ(dll_.GetComInfo(table.data(), 254), 0);
  EXPECT_EQ(table, std::vector<unsigned char>(254, 0xAA)) << "a short table is left untouched";
  EXPECT_EQ(Table(255), std::vector<unsigned char>(255, 0));
}

// Each case builds its sources on a free database and checks the entries it names.
struct StatusCase {
  const char* what;
  std::vector<PortDevice> devices;
  std::vector<std::pair<std::string, std::string>> mapValues;
  std::vector<int> taken;
  // Lists only entries that differ from the default, which is 0, or 255 for a number in taken.
  std::vector<std::pair<int, int>> expected;  // COM number, entry
};

TEST_F(Survey, StatusTable) {
  const PortDevice vcom5 = {"vcom Device (COM5)"};
  // The 3 in the first row is device (2) plus map value (1) and not the index in vcomDevice3; the
  // third row has the same index and gives 1. COM300 has no entry and must not change any other,
  // and a value whose data is no COM name is passed over.
  const StatusCase cases[] = {
      {"device and map value", {vcom5}, {{"\\Device\\vcomDevice3", "COM5"}}, {}, {{5, 3}}},
      {"device alone", {vcom5}, {}, {}, {{5, 2}}},
      {"map value alone", {}, {{"\\Device\\vcomDevice3", "COM5"}}, {}, {{5, 1}}},
      {"device over a taken bit", {vcom5}, {}, {5}, {{5, 2}}},
      {"built-in port device", {{"Communications Port (COM1)"}}, {}, {}, {{1, 255}}},
      {"built-in port map value", {}, {{"\\Device\\Serial0", "COM1"}}, {}, {{1, 255}}},
      {"database bit", {}, {}, {10}, {{10, 255}, {9, 0}, {11, 0}}},
      {"name without number", {{"vcom Device (COMx)"}, {"vcom Device (COM)"}}, {}, {}, {}},
      {"number beyond the table", {}, {{"\\Device\\vcomDevice7", "COM300"}}, {}, {}},
      {"unreadable map data", {}, {{"\\Device\\vcomDevice8", "LPT3"}}, {}, {}},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    testdev::ResetPortState();
    testdev::SetDatabase(c.taken);
    for (const PortDevice& d : c.devices) ASSERT_TRUE(testdev::AddPortDevice(d));
    for (auto& v : c.mapValues) ASSERT_TRUE(testdev::SetMapValue(v.first, v.second));
    std::vector<unsigned char> expected(255, 0);
    // Database bits first, named entries second, so that a case can override its own bit: with
    // COM5 taken and a virtual device present, entry 4 goes from 255 to 2.
    for (int n : c.taken) expected[n - 1] = 255;
    for (auto& e : c.expected) expected[e.first - 1] = (unsigned char)e.second;
    EXPECT_EQ(Table(), expected);
  }
}

TEST_F(Survey, LaterDeviceWithTheSameNumberWins) {
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM6)"}));
  ASSERT_TRUE(testdev::AddPortDevice({"USB Serial Port (COM6)"}));
  // The order in which devices are enumerated is not assumed. The last name in the list decides
  // which entry is expected: 255 for the USB port, 2 for the virtual one.
  std::vector<std::string> names = testdev::FriendlyNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(Table()[5], names.back() == "USB Serial Port (COM6)" ? 255 : 2);
}

TEST_F(Survey, IsVirtualComReadsFriendlyNames) {
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM5)"}));
  ASSERT_TRUE(testdev::AddPortDevice({"Communications Port (COM1)"}));
  // Matches the virtual name without regard to case but carries no number. Its number reads as 0,
  // and asking for port 0 below must still answer 0.
  ASSERT_TRUE(testdev::AddPortDevice({"VCOM DEVICE (COMx)"}));
  EXPECT_EQ(dll_.IsVirtualCom(5), 1);
  EXPECT_EQ(dll_.IsVirtualCom(1), 0);
  EXPECT_EQ(dll_.IsVirtualCom(6), 0);
  EXPECT_EQ(dll_.IsVirtualCom(0), 0);
  EXPECT_EQ(dll_.IsVirtualCom(256), 0);
}

TEST_F(Survey, VirtualPortIndexesInTheSerialMap) {
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice12", "COM14"));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice254", "COM20"));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice255", "COM21"));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice256", "COM22"));
  // Lookups build the name from the index, so index 12 finds vcomDevice12 and COM14, while this
  // spelling is not reached by any index.
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice012", "COM23"));
  EXPECT_EQ(dll_.IsVirtualComV2(14), 1);
  EXPECT_EQ(dll_.IsVirtualComV2(21), 1) << "index 255 is the last one looked at";
  EXPECT_EQ(dll_.IsVirtualComV2(22), 0);
  EXPECT_EQ(dll_.IsVirtualComV2(23), 0) << "index names carry no leading zeros";
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(12), 14);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(254), 20);
  // The two lookups have different limits: IsVirtualComV2 still accepts index 255, but here 254 is
  // the last one, so 0 comes back although the value exists.
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(255), 0);
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(13), 0);
}

TEST_F(Survey, IsComNumUsedReadsTheDatabase) {
  // The database is a bitmap starting at COM1, so 8 is the last bit of its first byte and 9 the
  // first bit of the next. Testing both catches a shift by one.
  testdev::SetDatabase({1, 8, 200});
  EXPECT_EQ(dll_.IsComNumUsed(1), 1);
  EXPECT_EQ(dll_.IsComNumUsed(8), 1);
  EXPECT_EQ(dll_.IsComNumUsed(200), 1);
  EXPECT_EQ(dll_.IsComNumUsed(9), 0);
  EXPECT_EQ(dll_.IsComNumUsed(0), 0);
  EXPECT_EQ(dll_.IsComNumUsed(256), 0);
}

TEST_F(Survey, MissingDatabaseLeavesEntriesTakenAndNumbersFree) {
  // A "ComDB" of the wrong type makes the database fail to open.
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kPortDbArbiterKey);
  ASSERT_TRUE(testreg::WriteText(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue, "broken"));
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM5)"}));
  // With no readable database every number counts as taken, except COM5, whose entry comes from
  // the device.
  std::vector<unsigned char> expected(255, 255);
  expected[4] = 2;
  EXPECT_EQ(Table(), expected);
  // The same state gives the opposite answer here: an unreadable database counts as not used.
  // Callers cannot treat the two functions as interchangeable.
  EXPECT_EQ(dll_.IsComNumUsed(5), 0);
}

TEST_F(Survey, UnterminatedMapDataIsCutAtItsField) {
  // 100 bytes of "COM5555..." without a terminator: read as at most 99 characters.
  std::string data = "COM5" + std::string(96, '5');
  ASSERT_TRUE(testreg::WriteValue(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, "\\Device\\vcomDevice1",
                                  REG_SZ, data.data(), (DWORD)data.size(), REG_OPTION_VOLATILE));
  ASSERT_TRUE(testdev::SetMapValue("\\Device\\vcomDevice2", "COM6"));
  // The value beside the overlong one must still be read correctly.
  EXPECT_EQ(dll_.GetComNumFromVirtualComIndex(2), 6);
  std::vector<unsigned char> table = Table();
  EXPECT_EQ(table[5], 1);
}

TEST_F(Survey, FriendlyNameFillingItsFieldIsSkipped) {
  // 200 bytes without a terminator: too long for the 200-byte field with its NUL.
  std::string name = "vcom Device (COM7)" + std::string(182, ' ');
  HDEVINFO set = SetupDiCreateDeviceInfoList(&kPortsClassGuid, nullptr);
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  ASSERT_TRUE(SetupDiCreateDeviceInfoA(set, "PORTS", &kPortsClassGuid, nullptr, nullptr, DICD_GENERATE_ID, &device));
  ASSERT_TRUE(SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr));
  // Written directly through SetupDi with a length of exactly 200, so that the stored text ends
  // without a NUL.
  ASSERT_TRUE(SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_FRIENDLYNAME, (const BYTE*)name.data(), 200));
  SetupDiDestroyDeviceInfoList(set);
  // A second device shows that the walk goes on past the one it skips.
  ASSERT_TRUE(testdev::AddPortDevice({"vcom Device (COM8)"}));
  std::vector<unsigned char> table = Table();
  EXPECT_EQ(table[6], 0);
  EXPECT_EQ(table[7], 2);
  EXPECT_EQ(dll_.IsVirtualCom(7), 0);
}

TEST_F(Survey, OpenStateOfPortNumbers) {
  // No device is made for COM200, so 2 is the answer for a port that cannot be opened.
  EXPECT_EQ(dll_.IsComOpenedOrComError(200), 2);
  // Nothing in this test sets up a management port, and 0 stands for having none.
  EXPECT_EQ(dll_.GetManageComNumber(), 0);
}

}  // namespace
