// Rules shared by the sheets: duplicate device ports, usable batch addresses, version texts.
#include <gtest/gtest.h>

#include <vector>

#include "device/UsableAddresses.h"
#include "device/DuplicatePorts.h"
#include "device/VersionText.h"
#include "device/LeadingNumber.h"

using zenta::SocketSetting;

namespace {
// Numbers the device ports without a gap, so no two records are equal until a test changes one.
// Record k belongs to port k / perPort.
std::vector<SocketSetting> Sockets(int ports, int perPort, int firstPort = 8000) {
  std::vector<SocketSetting> s(static_cast<size_t>(ports * perPort));
  for (size_t k = 0; k < s.size(); ++k) s[k].LocalPort = firstPort + static_cast<int>(k);
  return s;
}

uint32_t Ip(unsigned a, unsigned b, unsigned c, unsigned d) { return a << 24 | b << 16 | c << 8 | d; }
}  // namespace

// The records start as 8000 to 8023. Equal values within one port are allowed, so a device with a
// single port never has a duplicate, but any record may clash with any record of another port.
TEST(DuplicatePorts, AcrossPortsComparesEveryRecordOfDifferentPorts) {
  auto s = Sockets(4, 6);
  EXPECT_FALSE(zenta::HasDuplicateAcrossPorts(s.data(), 24, 6));
  s[1].LocalPort = s[3].LocalPort;  // same port: allowed
  EXPECT_FALSE(zenta::HasDuplicateAcrossPorts(s.data(), 24, 6));
  s[6].LocalPort = 8001;  // port 1's first record (device port 8001) against port 0's record 1
  s[1].LocalPort = 8001;
  EXPECT_TRUE(zenta::HasDuplicateAcrossPorts(s.data(), 24, 6));
  auto last = Sockets(4, 6);
  last[17].LocalPort = last[23].LocalPort;  // ports 2 and 3, non-first records
  EXPECT_TRUE(zenta::HasDuplicateAcrossPorts(last.data(), 24, 6));
  auto one = Sockets(1, 6, 8000);
  for (auto& r : one) r.LocalPort = 8000;
  EXPECT_FALSE(zenta::HasDuplicateAcrossPorts(one.data(), 6, 6));
}

// Only records 0, 6, 12 and 18 are compared. The others all share 8000 here and must not count; a
// clash appears only when port 3 changes from 9003 to 9001.
TEST(DuplicatePorts, FirstRecordsOnlyCompareWhatThePagesSet) {
  auto s = Sockets(4, 6);
  for (auto& r : s) r.LocalPort = 8000;  // batch defaults everywhere
  for (int p = 0; p < 4; ++p) s[static_cast<size_t>(p * 6)].LocalPort = 9000 + p;
  EXPECT_FALSE(zenta::HasDuplicateFirstRecords(s.data(), 4, 6));
  s[18].LocalPort = 9001;  // port 3 on port 1's device port
  EXPECT_TRUE(zenta::HasDuplicateFirstRecords(s.data(), 4, 6));
}

TEST(UsableAddresses, CountsOnlyAddressesThatDoNotEndIn0Or255) {
  struct Case { uint32_t start; int n; uint32_t expected; };
  const Case cases[] = {
      {Ip(10, 1, 1, 254), 3, Ip(10, 1, 2, 2)},
      {Ip(10, 1, 1, 254), 1, Ip(10, 1, 1, 254)},
      {Ip(10, 1, 1, 254), 2, Ip(10, 1, 2, 1)},
      {Ip(10, 1, 1, 0), 3, Ip(10, 1, 1, 3)},
      {Ip(10, 1, 1, 0), 1, Ip(10, 1, 1, 1)},
      {Ip(10, 1, 1, 5), 0, Ip(10, 1, 1, 4)},
      {Ip(192, 168, 0, 1), 254, Ip(192, 168, 0, 254)},
      {Ip(192, 168, 0, 1), 255, Ip(192, 168, 1, 1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zenta::NthUsableAddress(c.start, c.n), c.expected) << std::hex << c.start << " n=" << std::dec << c.n;
}

// Static addressing: a complete start that a device can be reached at, every further device's
// address too, and a complete mask other than 0.0.0.0.
TEST(UsableAddresses, StaticAddressingThatLeavesADeviceUnreachableIsRefused) {
  using zenta::AddressFault;
  struct Case { const char* what; zenta::StaticAddressing a; AddressFault fault; };
  const uint32_t mask = Ip(255, 255, 255, 0);
  const Case cases[] = {
      {"usable", {Ip(10, 1, 1, 10), true, mask, true, 3}, AddressFault::None},
      {"a start ending in 0 goes to the first device", {Ip(10, 1, 1, 0), true, mask, true, 3}, AddressFault::None},
      {"the page as it opens", {0, true, 0, true, 3}, AddressFault::Address},
      {"a blank start field", {Ip(10, 1, 0, 10), false, mask, true, 1}, AddressFault::Address},
      {"0.x.x.x", {Ip(0, 1, 2, 3), true, mask, true, 1}, AddressFault::Address},
      {"loopback", {Ip(127, 0, 0, 1), true, mask, true, 1}, AddressFault::Address},
      {"multicast", {Ip(224, 0, 0, 1), true, mask, true, 1}, AddressFault::Address},
      {"broadcast", {Ip(255, 255, 255, 255), true, mask, true, 1}, AddressFault::Address},
      {"the last usable address", {Ip(223, 255, 255, 254), true, mask, true, 1}, AddressFault::None},
      {"a walk past it", {Ip(223, 255, 255, 253), true, mask, true, 3}, AddressFault::Range},
      {"a walk into loopback", {Ip(126, 255, 255, 254), true, mask, true, 2}, AddressFault::Range},
      {"a mask of 0", {Ip(10, 1, 1, 10), true, 0, true, 1}, AddressFault::Mask},
      {"a blank mask field", {Ip(10, 1, 1, 10), true, Ip(255, 0, 255, 0), false, 1}, AddressFault::Mask},
  };
  for (const Case& c : cases) EXPECT_EQ(zenta::CheckStaticAddressing(c.a), c.fault) << c.what;
}

// The byte formats print the four bytes in hex from the highest down, so 0x0C appears as C, or as
// 0C with two digits. MajorMinor splits the value into 16-bit halves and pads the lower one to
// five digits: 3 and 7 give 3.00007.
TEST(VersionText, EachModelFormat) {
  EXPECT_EQ(zenta::FirmwareVersionText(0x0200010C, zenta::VersionFormat::HexBytes), "2.0.1.C");
  EXPECT_EQ(zenta::FirmwareVersionText(0x0A000B01, zenta::VersionFormat::HexBytes), "A.0.B.1");
  EXPECT_EQ(zenta::FirmwareVersionText(0x0A000B01, zenta::VersionFormat::HexBytesTwoDigits), "0A.00.0B.01");
  EXPECT_EQ(zenta::FirmwareVersionText(0x00030007, zenta::VersionFormat::MajorMinor), "3.00007");
}

// Combo item texts and typed rates: leading digits only, no sign, nothing a 32-bit field cannot hold.
TEST(LeadingNumber, DigitsAtTheStartUpToTheFieldsRange) {
  // The result is 0 when the text does not start with a digit, a leading space included, and -1
  // when the number exceeds 2147483647. Leading zeros do not count towards that limit.
  struct Case { const char* text; int64_t expected; };
  const Case cases[] = {
      {"9600", 9600},         {"115200 bps", 115200},       {"0", 0},
      {"", 0},                {"-9600", 0},                 {"+9600", 0},
      {" 9600", 0},           {"2147483647", 2147483647},   {"2147483648", -1},
      {"99999999999", -1},    {"0000000000009600", 9600},   {"1.5", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(zenta::LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}
