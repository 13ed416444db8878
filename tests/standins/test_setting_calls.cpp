// The nine device calls of Setting.dll: lookup by identifier, counts and buffer sizes honoured,
// the pattern where plug-ins must not write.
#include <windows.h>

#include <functional>
#include <string>

#include "sim_fixture.h"

using namespace simtest;

namespace {

constexpr uint8_t kGuard = 0x5C;  // fills caller buffers so that any write past a count shows

// Fills the records byte by byte, so T must be a plain record that memset may overwrite. Untouched
// later looks for the same byte.
template <typename T>
std::vector<T> Guarded(size_t n) {
  std::vector<T> v(n);
  memset(v.data(), kGuard, n * sizeof(T));
  return v;
}

// Takes from as a record index and turns it into a byte offset: for 288-byte socket records, from
// = 24 starts at byte 6912. With from equal to the size there is nothing left to check and the
// result is true; with 0 the whole buffer must still hold the guard.
template <typename T>
bool Untouched(const std::vector<T>& v, size_t from) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(v.data());
  for (size_t at = from * sizeof(T); at < v.size() * sizeof(T); ++at)
    if (bytes[at] != kGuard) return false;
  return true;
}

// Covers the seven calls that take a DeviceEntry; the other two look up by model id and have their
// own tests below.
TEST_F(SimTest, EveryDeviceCallFailsForAnUnknownIdentifierAndWritesNothing) {
  DeviceEntry unknown = Entry("NO-SUCH-DEVICE");
  // The entry is passed by non-const pointer in places, so a copy is kept to compare its bytes
  // after the calls.
  DeviceEntry before = unknown;
  auto net = Guarded<NetSetting>(1);
  auto sockets = Guarded<SocketSetting>(24);
  auto ports = Guarded<PortSetting>(4);
  auto netStatus = Guarded<NetStatus>(1);
  auto socketStatus = Guarded<SocketStatus>(24);
  auto portStatus = Guarded<PortStatus>(4);
  auto info = Guarded<DeviceInfo>(1);
  int n = 1, s = 24, p = 4;
  // The lambdas capture by reference, so the calls share the same buffers and counts. One set of
  // checks after the loop then covers them together, though it cannot tell which call wrote.
  struct Case {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"GetZentaSetting",
       [&] { return GetZentaSetting(&unknown, net.data(), &n, sockets.data(), &s, ports.data(), &p, 500); }},
      {"SetZentaSetting",
       [&] { return SetZentaSetting(&unknown, net.data(), 1, sockets.data(), 24, ports.data(), 4, 500); }},
      {"ApplySetting", [&] { return ApplySetting(&unknown, 500); }},
      {"GetZentaStatus",
       [&] {
         return GetZentaStatus(&unknown, netStatus.data(), &n, socketStatus.data(), &s, portStatus.data(), &p, 500);
       }},
      {"GetDeviceInfo", [&] { return GetDeviceInfo(&unknown, info.data(), 500); }},
      {"SetZentaName", [&] { return SetZentaName(&unknown, "name", 500); }},
      {"SetWebPassword", [&] { return SetWebPassword(&unknown, "", "secret", 500); }},
  };
  for (const Case& c : cases) EXPECT_EQ(0, c.call()) << c.name;
  // The counts are in and out parameters; a failed call must leave them as they were passed.
  EXPECT_EQ(1, n);
  EXPECT_EQ(24, s);
  EXPECT_EQ(4, p);
  EXPECT_TRUE(Untouched(net, 0) && Untouched(sockets, 0) && Untouched(ports, 0));
  EXPECT_TRUE(Untouched(netStatus, 0) && Untouched(socketStatus, 0) && Untouched(portStatus, 0));
  EXPECT_TRUE(Untouched(info, 0));
  EXPECT_EQ(0, memcmp(&before, &unknown, sizeof before)) << "a call wrote into the DeviceEntry";
  // The refused write must not have landed on the one device that does exist.
  EXPECT_EQ(0, SettingSim_HasPending("DEV-1"));
}

// The number filled is the smaller of the count passed and the device's own count. For 2/30/6
// against a device with 1/24/4 records, the calls fill 1/24/4, and net[1], sockets[24] to [29] and
// ports[4] to [5] must keep the guard.
TEST_F(SimTest, ReadCallsFillAtMostTheGivenCountsAndReportWhatTheyFilled) {
  struct Case {
    int net, sockets, ports;  // counts passed in
    int gotNet, gotSockets, gotPorts;
  } cases[] = {
      {1, 24, 4, 1, 24, 4}, {0, 0, 0, 0, 0, 0}, {1, 5, 1, 1, 5, 1}, {2, 30, 6, 1, 24, 4}, {0, 24, 0, 0, 24, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.net << "/" << c.sockets << "/" << c.ports);
    auto net = Guarded<NetSetting>(c.net);
    auto sockets = Guarded<SocketSetting>(c.sockets);
    auto ports = Guarded<PortSetting>(c.ports);
    // Working copies, because the call overwrites each count with the number it filled while the
    // case's values are still needed.
    int n = c.net, s = c.sockets, p = c.ports;
    ASSERT_EQ(1, GetZentaSetting(&entry, net.data(), &n, sockets.data(), &s, ports.data(), &p, 2500));
    EXPECT_EQ(c.gotNet, n);
    EXPECT_EQ(c.gotSockets, s);
    EXPECT_EQ(c.gotPorts, p);
    EXPECT_TRUE(Untouched(net, c.gotNet) && Untouched(sockets, c.gotSockets) && Untouched(ports, c.gotPorts));
    // The check also keeps the indexing in range: in the case with five socket records, sockets[5]
    // and sockets[6] do not exist.
    if (c.gotSockets > 6) {  // record 5 is port 0's last connection, record 6 port 1's first
      EXPECT_EQ(5, sockets[5].ConnectionIndex);
      EXPECT_EQ(1, sockets[6].PortIndex);
      EXPECT_EQ(0, sockets[6].ConnectionIndex);
    }

    auto netStatus = Guarded<NetStatus>(c.net);
    auto socketStatus = Guarded<SocketStatus>(c.sockets);
    auto portStatus = Guarded<PortStatus>(c.ports);
    // The setting call has replaced the counts with what it filled, so the requested ones are put
    // back before the status call.
    n = c.net, s = c.sockets, p = c.ports;
    ASSERT_EQ(1, GetZentaStatus(&entry, netStatus.data(), &n, socketStatus.data(), &s, portStatus.data(), &p, 2500));
    EXPECT_EQ(c.gotSockets, s);
    EXPECT_TRUE(Untouched(netStatus, c.gotNet) && Untouched(socketStatus, c.gotSockets) &&
                Untouched(portStatus, c.gotPorts));
  }
}

// Both refused calls pass a valid net buffer and count. That net and ports still hold the guard,
// and n is still 1, shows that the arguments are checked before the first record is copied.
TEST_F(SimTest, ReadCallsRejectNegativeCountsAndMissingBuffersBeforeWriting) {
  auto net = Guarded<NetSetting>(1);
  auto ports = Guarded<PortSetting>(4);
  int n = 1, s = 24, p = 4;
  EXPECT_EQ(0, GetZentaSetting(&entry, net.data(), &n, nullptr, &s, ports.data(), &p, 2500));
  s = -1;
  EXPECT_EQ(0, GetZentaSetting(&entry, net.data(), &n, nullptr, &s, ports.data(), &p, 2500));
  EXPECT_TRUE(Untouched(net, 0) && Untouched(ports, 0));
  EXPECT_EQ(1, n);
  // A NULL count pointer asks for none of that kind.
  EXPECT_EQ(1, GetZentaSetting(&entry, net.data(), &n, nullptr, nullptr, ports.data(), &p, 2500));
  // The opposite check: the same buffer does change once a call succeeds, so the earlier Untouched
  // result means something.
  EXPECT_FALSE(Untouched(net, 0));
}

// The checked ranges are half open and lie around the fields a plug-in may use. In a net record
// bytes 0 to 3 and 88 to 287 hold the pattern, and bytes 4 to 87 are left out. If a record layout
// changes, these offsets must change with it.
TEST_F(SimTest, FreshRecordsCarryThePatternWhereverPluginsMustNotWrite) {
  Settings s(device);
  int n = 1, k = 24, p = 4;
  ASSERT_EQ(1, GetZentaSetting(&entry, s.net.data(), &n, s.sockets.data(), &k, s.ports.data(), &p, 2500));
  EXPECT_TRUE(HoldsPattern(&s.net[0], SettingSimKind_NetSetting, 0, 0, 4));
  EXPECT_TRUE(HoldsPattern(&s.net[0], SettingSimKind_NetSetting, 0, 88, 288));
  EXPECT_EQ(1, s.net[0].UseStaticIp);
  EXPECT_STREQ("192.168.1.200", s.net[0].Addr);
  for (int i = 0; i < 24; ++i) {
    EXPECT_TRUE(HoldsPattern(&s.sockets[i], SettingSimKind_SocketSetting, i, 88, 288));
    // 24 sockets on 4 ports make 6 connections per port, stored port by port: record 13 is port 2,
    // connection 1.
    EXPECT_EQ(i / 6, s.sockets[i].PortIndex);
    EXPECT_EQ(i % 6, s.sockets[i].ConnectionIndex);
  }
  for (int i = 0; i < 4; ++i) {
    // Two ranges, because bytes 48 to 51 between them are not expected to hold the pattern.
    EXPECT_TRUE(HoldsPattern(&s.ports[i], SettingSimKind_PortSetting, i, 32, 48));
    EXPECT_TRUE(HoldsPattern(&s.ports[i], SettingSimKind_PortSetting, i, 52, 252));
    EXPECT_EQ(9600, s.ports[i].Baudrate);
    EXPECT_EQ(1, s.ports[i].WorkMode);
  }

  std::vector<NetStatus> ns(1);
  std::vector<SocketStatus> ss(24);
  std::vector<PortStatus> ps(4);
  // The counts were in and out parameters of the setting call, so they are set again for the
  // status call.
  n = 1, k = 24, p = 4;
  ASSERT_EQ(1, GetZentaStatus(&entry, ns.data(), &n, ss.data(), &k, ps.data(), &p, 2500));
  EXPECT_TRUE(HoldsPattern(&ns[0], SettingSimKind_NetStatus, 0, 0, 4));
  EXPECT_TRUE(HoldsPattern(&ns[0], SettingSimKind_NetStatus, 0, 84, 284));
  EXPECT_STREQ("192.168.1.200", ns[0].Addr);
  // The last record is checked rather than the first, so a pattern made with the wrong index would
  // show.
  EXPECT_TRUE(HoldsPattern(&ss[23], SettingSimKind_SocketStatus, 23, 0, 8));
  EXPECT_TRUE(HoldsPattern(&ss[23], SettingSimKind_SocketStatus, 23, 16, 84));
  EXPECT_TRUE(HoldsPattern(&ss[23], SettingSimKind_SocketStatus, 23, 116, 316));
  EXPECT_TRUE(HoldsPattern(&ps[3], SettingSimKind_PortStatus, 3, 0, 4));
  EXPECT_TRUE(HoldsPattern(&ps[3], SettingSimKind_PortStatus, 3, 40, 240));

  DeviceInfo info;
  ASSERT_EQ(1, GetDeviceInfo(&entry, &info, 2500));
  EXPECT_STREQ("00-1A-2B-3C-4D-5E", info.MacAddress);
  EXPECT_EQ(1, info.ModelId);
  EXPECT_EQ(0x01020304u, info.FirmwareVersion);
  EXPECT_TRUE(HoldsPattern(&info, SettingSimKind_DeviceInfo, 0, 48, 168));

  ModelInfo model;
  // Uses the id just read from the device, following the route from device to model.
  ASSERT_EQ(1, GetZentaModelInfo(info.ModelId, &model));
  EXPECT_EQ(0x1Au, model.ModelCode);
  EXPECT_TRUE(HoldsPattern(&model, SettingSimKind_ModelInfo, 0, 4, 276));
}

// A nonzero pattern shows up a caller that clears bytes it should keep, and neighbours that differ
// show up a copy shifted by one byte. The outer loop needs the kinds from NetSetting to ModelInfo
// to be consecutive numbers.
TEST(SettingPattern, IsNeverZeroAndChangesFromByteToByte) {
  for (int kind = SettingSimKind_NetSetting; kind <= SettingSimKind_ModelInfo; ++kind)
    for (int index = 0; index < 100; ++index)
      for (int offset = 0; offset < 320; ++offset) {
        const uint8_t b = SettingSim_Pattern(kind, index, offset);
        ASSERT_NE(0, b);
        ASSERT_NE(b, SettingSim_Pattern(kind, index, offset + 1));
      }
  // FillPattern leaves the named fields alone.
  PortSetting port;
  // Starts from zero so that WorkMode, still 0 after the fill, proves the named fields were
  // skipped.
  memset(&port, 0, sizeof port);
  port.Baudrate = 115200;
  ASSERT_EQ(1, SettingSim_FillPattern(SettingSimKind_PortSetting, 2, &port));
  EXPECT_EQ(115200, port.Baudrate);
  EXPECT_EQ(0, port.WorkMode);
  EXPECT_TRUE(HoldsPattern(&port, SettingSimKind_PortSetting, 2, 32, 48));
  EXPECT_EQ(0, SettingSim_FillPattern(99, 0, &port));
}

// The size includes the closing NUL. The text has 14 characters, so 15 holds it whole, 14 cuts it
// to 13 characters, and 1 leaves room for the NUL alone.
TEST_F(SimTest, GetModelStringNeverWritesPastItsBufferSize) {
  struct Case {
    int size;
    const char* expected;
  } cases[] = {{60, "Zenta-AmbrelQx"}, {15, "Zenta-AmbrelQx"}, {14, "Zenta-AmbrelQ"}, {6, "Zenta"}, {1, ""}};
  for (const Case& c : cases) {
    // The buffer is larger than the largest size passed, so the bytes from c.size up to 79 can be
    // inspected for an overrun.
    std::vector<char> buffer(80, static_cast<char>(kGuard));
    ASSERT_EQ(1, GetModelString(1, buffer.data(), c.size)) << c.size;
    EXPECT_STREQ(c.expected, buffer.data());
    for (int at = c.size; at < 80; ++at) ASSERT_EQ(static_cast<char>(kGuard), buffer[at]) << c.size << " at " << at;
  }
  char buffer[60];
  EXPECT_EQ(0, GetModelString(1, buffer, 0));
  EXPECT_EQ(0, GetModelString(1, nullptr, 60));
  EXPECT_EQ(0, GetModelString(77, buffer, 60)) << "unknown model";
  ModelInfo model;
  EXPECT_EQ(0, GetZentaModelInfo(77, &model));
}

// Both devices answer to model id 1, and the one added last decides the result. SetModel then
// registers id 9 without a device of that model, and the lookup finds it too.
TEST_F(SimTest, ModelCallsAnswerForTheLatestDeviceOrModelWithThatModelId) {
  SettingSimDevice other;
  SettingSim_DefaultDevice(&other, "DEV-2");
  other.ModelCode = 0x12345;
  SetText(other.ModelText, "Other model");
  ASSERT_EQ(1, SettingSim_AddDevice(&other));
  ModelInfo model;
  ASSERT_EQ(1, GetZentaModelInfo(1, &model));
  EXPECT_EQ(0x12345u, model.ModelCode);
  ASSERT_EQ(1, SettingSim_SetModel(9, 0x0009, "Nine"));
  char text[60];
  ASSERT_EQ(1, GetModelString(9, text, 60));
  EXPECT_STREQ("Nine", text);
}

TEST_F(SimTest, StatusReadsOnlyTheTwentyIdentifierBytes) {
  // The identifier sits at the very end of a readable page: a read of byte 20 would fault.
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  auto* pages =
      static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * si.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(nullptr, pages);
  DWORD old;
  // The second page becomes inaccessible, so an overread stops the test at once instead of passing
  // unnoticed.
  ASSERT_TRUE(VirtualProtect(pages + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old));
  // Twenty bytes before the page boundary: byte 19 of the identifier is the last readable one.
  char* identifier = reinterpret_cast<char*>(pages + si.dwPageSize - 20);
  memset(identifier, 0, 20);
  strcpy(identifier, "DEV-1");
  std::vector<NetStatus> ns(1);
  std::vector<SocketStatus> ss(24);
  std::vector<PortStatus> ps(4);
  int n = 1, k = 24, p = 4;
  EXPECT_EQ(
      1, GetZentaStatus(reinterpret_cast<DeviceEntry*>(identifier), ns.data(), &n, ss.data(), &k, ps.data(), &p, 2500));
  // The log keeps what could be read of the record: the twenty bytes.
  SettingSimLogEntry logged = LogEntry(SettingSim_LogCount() - 1);
  // The log would take 64 bytes from a full DeviceEntry, as the next test shows; here only 20 can
  // be read.
  ASSERT_EQ(20, logged.DataSize);
  char kept[20];
  ASSERT_EQ(20, SettingSim_GetLogData(SettingSim_LogCount() - 1, kept, sizeof(kept)));
  EXPECT_EQ(0, memcmp(kept, identifier, 20));
  // Twenty identifier characters without a NUL: still no read past the field, and no such device.
  memset(identifier, 'X', 20);
  // The first call filled all the records asked for, so n, k and p still hold 1, 24 and 4 and the
  // failure comes from the identifier.
  EXPECT_EQ(
      0, GetZentaStatus(reinterpret_cast<DeviceEntry*>(identifier), ns.data(), &n, ss.data(), &k, ps.data(), &p, 2500));
  // MEM_RELEASE requires size 0 and frees the whole reservation, both pages.
  VirtualFree(pages, 0, MEM_RELEASE);
}

// The status call's log keeps the whole record passed in the DeviceEntry's place, so a test can
// see every byte a caller hands over.
TEST_F(SimTest, StatusLogKeepsTheWholeRecordPassedAsTheEntry) {
  // Fields beyond the identifier get values too, so the comparison below would notice a log that
  // kept the identifier and dropped the rest.
  DeviceEntry passed = Entry("DEV-1");
  SetText(passed.Address, "10.0.0.9");
  passed.Result = 0x01020304;
  std::vector<NetStatus> ns(1);
  std::vector<SocketStatus> ss(24);
  std::vector<PortStatus> ps(4);
  int n = 1, k = 24, p = 4;
  ASSERT_EQ(1, GetZentaStatus(&passed, ns.data(), &n, ss.data(), &k, ps.data(), &p, 2500));
  const int index = settingsim::FindLogEntry(SettingSimCall_GetZentaStatus);
  // FindLogEntry gives a negative index when nothing matches, so this must hold before the index
  // is used.
  ASSERT_GE(index, 0);
  ASSERT_EQ(64, LogEntry(index).DataSize);
  DeviceEntry kept;
  ASSERT_EQ(64, SettingSim_GetLogData(index, &kept, sizeof(kept)));
  EXPECT_EQ(0, memcmp(&kept, &passed, sizeof(kept)));
}

// Unlike settings, these two need no ApplySetting: the device is read back straight after the
// calls.
TEST_F(SimTest, NameAndPasswordTakeEffectAtOnceCutToNineteenCharacters) {
  ASSERT_EQ(1, SetZentaName(&entry, "Line 3 server", 2500));
  ASSERT_EQ(1, SetWebPassword(&entry, "", "pa55word", 500));
  SettingSimDevice now;
  ASSERT_EQ(1, SettingSim_GetDevice("DEV-1", &now));
  EXPECT_STREQ("Line 3 server", now.Name);
  EXPECT_STREQ("pa55word", now.WebPassword);

  char field[20];
  memset(field, 'N', sizeof field);  // a full field without its NUL
  ASSERT_EQ(1, SetZentaName(&entry, field, 2500));
  ASSERT_EQ(1, SettingSim_GetDevice("DEV-1", &now));
  // A 20-byte field keeps 19 characters and a NUL, so the twentieth N is dropped.
  EXPECT_EQ(std::string(19, 'N'), now.Name);
  EXPECT_EQ(0, SetZentaName(&entry, nullptr, 2500));
  EXPECT_EQ(0, SetWebPassword(&entry, "", nullptr, 500));
}

}  // namespace
