// Setting.dll's control side: pending records until ApplySetting, failure injection, the call log,
// delays and reset.
#include <windows.h>

#include <string>

#include "sim_fixture.h"

using namespace simtest;

namespace {

// Follows a write through its two stages. SetZentaSetting stores pending records, which plug-in
// reads do not show; ApplySetting moves them to the applied state and clears the pending one. The
// control side can read either state, which is how the test sees the new address before the apply.
TEST_F(SimTest, WrittenRecordsStayPendingUntilApplySetting) {
  // Editing a copy of the applied records keeps their other bytes, pattern included, as the device
  // had them.
  Settings s = Applied();
  SetText(s.net[0].Addr, "10.0.0.7");
  s.ports[3].Baudrate = 115200;
  ASSERT_EQ(1, Write(s));
  EXPECT_EQ(1, SettingSim_HasPending("DEV-1"));

  Settings read(device);
  int n = 1, k = 24, p = 4;
  ASSERT_EQ(1, GetZentaSetting(&entry, read.net.data(), &n, read.sockets.data(), &k, read.ports.data(), &p, 2500));
  EXPECT_STREQ("192.168.1.200", read.net[0].Addr) << "a read before the apply gives the applied records";
  Settings pending(device);
  ASSERT_EQ(1, SettingSim_GetSettings("DEV-1", SettingSimState_Pending, pending.net.data(), 1, pending.sockets.data(),
                                      24, pending.ports.data(), 4));
  EXPECT_STREQ("10.0.0.7", pending.net[0].Addr);

  ASSERT_EQ(1, ApplySetting(&entry, 2000));
  EXPECT_EQ(0, SettingSim_HasPending("DEV-1"));
  Settings after = Applied();
  // Comparing whole records also proves that the bytes outside the named fields came through the
  // write and apply unchanged.
  EXPECT_EQ(0, memcmp(s.net.data(), after.net.data(), sizeof(NetSetting)));
  EXPECT_EQ(0, memcmp(s.ports.data(), after.ports.data(), 4 * sizeof(PortSetting)));
  // An apply with nothing pending succeeds and changes nothing.
  ASSERT_EQ(1, ApplySetting(&entry, 2000));
  EXPECT_EQ(0, memcmp(after.net.data(), Applied().net.data(), sizeof(NetSetting)));
}

// A count below the device's replaces the leading records; one above it, or a negative one,
// refuses the whole call.
TEST_F(SimTest, WritesHonourTheirCountsAndRejectMoreThanTheDeviceHas) {
  Settings s = Applied();
  s.sockets[0].LocalPort = 5000;
  // Changed in the buffer but beyond the count of 1, so this 5001 must not arrive: record 1 still
  // reads 4001 after the apply.
  s.sockets[1].LocalPort = 5001;
  // One socket record only: the first is replaced, the others stay.
  ASSERT_EQ(1, SetZentaSetting(&entry, nullptr, 0, s.sockets.data(), 1, nullptr, 0, 1000));
  ASSERT_EQ(1, ApplySetting(&entry, 1000));
  Settings after = Applied();
  EXPECT_EQ(5000, after.sockets[0].LocalPort);
  EXPECT_EQ(4001, after.sockets[1].LocalPort);

  // The buffers hold as many records as the largest counts tried, 2, 25 and 5, so the refusals are
  // due to the counts and no call is invited to read past a vector.
  std::vector<SocketSetting> tooMany(25, s.sockets[0]);
  struct Case {
    int net, sockets, ports;
  } bad[] = {{2, 24, 4}, {1, 25, 4}, {1, 24, 5}, {-1, 24, 4}, {1, 24, -1}};
  for (const Case& c : bad) {
    std::vector<NetSetting> net(2, s.net[0]);
    std::vector<PortSetting> ports(5, s.ports[0]);
    EXPECT_EQ(0, SetZentaSetting(&entry, net.data(), c.net, tooMany.data(), c.sockets, ports.data(), c.ports, 1000))
        << c.net << "/" << c.sockets << "/" << c.ports;
  }
  // A count of 1 with no buffer behind it is refused as well.
  EXPECT_EQ(0, SetZentaSetting(&entry, nullptr, 1, s.sockets.data(), 24, s.ports.data(), 4, 1000));
  // In each refused case at least one count was valid, yet no part of the write may have been
  // kept.
  EXPECT_EQ(0, SettingSim_HasPending("DEV-1"));
}

// Failures are armed by use number, counted separately for each kind of call from 1. Several can
// be armed at once, and a use that fails still advances the counter: writes 2 and 3 fail, write 4
// succeeds, and the count is then 4.
TEST_F(SimTest, InjectedFailuresHitTheChosenUsesAndChangeNothing) {
  Settings s = Applied();
  SetText(s.net[0].Addr, "10.9.9.9");
  ASSERT_EQ(1, SettingSim_FailOn(SettingSimCall_SetZentaSetting, 2));
  ASSERT_EQ(1, SettingSim_FailOn(SettingSimCall_SetZentaSetting, 3));
  ASSERT_EQ(1, SettingSim_FailOn(SettingSimCall_ApplySetting, 1));
  EXPECT_EQ(1, Write(s));                 // use 1
  EXPECT_EQ(0, ApplySetting(&entry, 1));  // apply use 1 fails: still pending
  EXPECT_EQ(1, SettingSim_HasPending("DEV-1"));
  EXPECT_EQ(0, Write(s));  // use 2
  EXPECT_EQ(0, Write(s));  // use 3
  EXPECT_EQ(1, Write(s));  // use 4
  // Only use 1 of ApplySetting was armed, so this second use goes through.
  EXPECT_EQ(1, ApplySetting(&entry, 1));
  EXPECT_STREQ("10.9.9.9", Applied().net[0].Addr);
  EXPECT_EQ(4, SettingSim_UseCount(SettingSimCall_SetZentaSetting));

  // Always: every call of that kind fails and writes nothing until turned off.
  ASSERT_EQ(1, SettingSim_FailAlways(SettingSimCall_GetDeviceInfo, 1));
  DeviceInfo info;
  // A known fill shows that the failing calls left the caller's record alone.
  memset(&info, 0x5C, sizeof info);
  EXPECT_EQ(0, GetDeviceInfo(&entry, &info, 500));
  EXPECT_EQ(0, GetDeviceInfo(&entry, &info, 500));
  EXPECT_EQ(0x5C, static_cast<uint8_t>(info.MacAddress[0]));
  ASSERT_EQ(1, SettingSim_FailAlways(SettingSimCall_GetDeviceInfo, 0));
  EXPECT_EQ(1, GetDeviceInfo(&entry, &info, 500));

  // An injected write failure leaves nothing pending.
  SettingSim_FailOn(SettingSimCall_SetZentaSetting, 5);
  EXPECT_EQ(0, Write(s));
  EXPECT_EQ(0, SettingSim_HasPending("DEV-1"));

  const int last = SettingSim_LogCount() - 1;
  EXPECT_EQ(1, LogEntry(last).Injected);
  EXPECT_EQ(5, LogEntry(last).Use);
  // Neither a kind outside the list nor use 0 can be armed, as uses start at 1.
  EXPECT_EQ(0, SettingSim_FailOn(SettingSimCall_Count, 1));
  EXPECT_EQ(0, SettingSim_FailOn(SettingSimCall_ApplySetting, 0));
}

// An injected failure of a setting read writes nothing; one of a status read first fills the
// caller's buffers and counts as a read would (a device lost in mid-answer), then fails.
TEST_F(SimTest, AnInjectedStatusFailureFillsTheBuffersFirst) {
  std::vector<NetStatus> netStatus(1);
  std::vector<SocketStatus> sockets(24);
  std::vector<PortStatus> ports(4);
  ASSERT_EQ(1, SettingSim_GetStatus("DEV-1", netStatus.data(), 1, sockets.data(), 24, ports.data(), 4));
  SetText(netStatus[0].Addr, "10.4.4.4");
  sockets[23].Connected = 1;
  ports[3].IntervalTimeout = 77;
  ASSERT_EQ(1, SettingSim_SetStatus("DEV-1", netStatus.data(), 1, sockets.data(), 24, ports.data(), 4));
  ASSERT_EQ(1, SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 1));
  ASSERT_EQ(1, SettingSim_FailAlways(SettingSimCall_GetZentaSetting, 1));

  std::vector<NetStatus> gotNet(1);
  std::vector<SocketStatus> gotSockets(24);
  std::vector<PortStatus> gotPorts(5);
  int n = 1, k = 24, p = 5;
  EXPECT_EQ(0, GetZentaStatus(&entry, gotNet.data(), &n, gotSockets.data(), &k, gotPorts.data(), &p, 500));
  EXPECT_STREQ("10.4.4.4", gotNet[0].Addr);
  EXPECT_EQ(1, gotSockets[23].Connected);
  EXPECT_EQ(77, gotPorts[3].IntervalTimeout);
  EXPECT_EQ(4, p);
  const SettingSimLogEntry logged = LogEntry(SettingSim_LogCount() - 1);
  EXPECT_EQ(1, logged.Injected);
  EXPECT_EQ(0, logged.Returned);

  std::vector<NetSetting> net(1);
  memset(net.data(), 0x5C, sizeof(NetSetting));
  n = 1;
  EXPECT_EQ(0, GetZentaSetting(&entry, net.data(), &n, nullptr, nullptr, nullptr, nullptr, 500));
  EXPECT_EQ(0x5C, static_cast<uint8_t>(net[0].Addr[0]));
}

// Makes eight calls with differing arguments, then reads them back by position. Control calls such
// as Applied and FailOn leave no entry, so the log index matches the order of the calls below.
// Adding a call here shifts the expected table and the fixed indexes after it.
TEST_F(SimTest, LogKeepsEveryCallInOrderWithItsArgumentsAndTheBytesSent) {
  Settings s = Applied();
  // A value to look for later, in a record that is not at the start of the socket block.
  s.sockets[7].PeerPort = 8080;
  int n = 1, k = 24, p = 4;
  Settings read(device);
  ASSERT_EQ(1, GetZentaSetting(&entry, read.net.data(), &n, read.sockets.data(), &k, read.ports.data(), &p, 2500));
  ASSERT_EQ(1, Write(s));
  SettingSim_FailOn(SettingSimCall_ApplySetting, 1);
  ASSERT_EQ(0, ApplySetting(&entry, 2000));
  ASSERT_EQ(1, SetZentaName(&entry, "Hall A", 2500));
  ASSERT_EQ(1, SetWebPassword(&entry, "", "new-pass", 500));
  char text[60];
  ASSERT_EQ(1, GetModelString(1, text, 60));
  ModelInfo model;
  ASSERT_EQ(1, GetZentaModelInfo(1, &model));
  DeviceEntry unknown = Entry("GHOST");
  // A call for a device that does not exist is logged too. Its Injected flag stays 0, which tells
  // it from the armed failure at entry 2.
  ASSERT_EQ(0, ApplySetting(&unknown, 1000));

  // Fatal on mismatch, because the checks below depend on these exact positions.
  ASSERT_EQ(8, SettingSim_LogCount());
  struct Expected {
    int call, timeout, returned;
    const char* identifier;
  } expected[] = {
      {SettingSimCall_GetZentaSetting, 2500, 1, "DEV-1"}, {SettingSimCall_SetZentaSetting, 1000, 1, "DEV-1"},
      {SettingSimCall_ApplySetting, 2000, 0, "DEV-1"},    {SettingSimCall_SetZentaName, 2500, 1, "DEV-1"},
      {SettingSimCall_SetWebPassword, 500, 1, "DEV-1"},   {SettingSimCall_GetModelString, -1, 1, ""},
      {SettingSimCall_GetZentaModelInfo, -1, 1, ""},      {SettingSimCall_ApplySetting, 1000, 0, "GHOST"}};
  for (int i = 0; i < 8; ++i) {
    SettingSimLogEntry e = LogEntry(i);
    SCOPED_TRACE(testing::Message() << "entry " << i << " " << SettingSim_CallName(e.Call));
    EXPECT_EQ(expected[i].call, e.Call);
    EXPECT_EQ(expected[i].timeout, e.TimeoutMs);
    EXPECT_EQ(expected[i].returned, e.Returned);
    EXPECT_STREQ(expected[i].identifier, e.Identifier);
  }
  SettingSimLogEntry get = LogEntry(0);
  EXPECT_EQ(1, get.NetCount);
  EXPECT_EQ(24, get.SocketCount);
  EXPECT_EQ(4, get.PortCount);
  // A read sends no records, so its entry has counts but no data.
  EXPECT_EQ(0, get.DataSize);
  EXPECT_EQ(1, LogEntry(2).Injected);
  EXPECT_EQ(0, LogEntry(7).Injected);
  EXPECT_STREQ("Hall A", LogEntry(3).Text1);
  EXPECT_EQ(1, LogEntry(3).Text1Terminated);
  EXPECT_STREQ("", LogEntry(4).Text1);
  EXPECT_STREQ("new-pass", LogEntry(4).Text2);
  EXPECT_EQ(60, LogEntry(5).BufferSize);
  EXPECT_EQ(1, LogEntry(5).ModelId);

  // The bytes sent: net, then sockets, then ports, exactly as written.
  SettingSimLogEntry set = LogEntry(1);
  // 288 + 6912 + 1008 = 8208 bytes: one net record, 24 sockets of 288 bytes and 4 ports of 252.
  // Sockets therefore start at byte 288 and ports at byte 7200.
  const int size = 288 + 24 * 288 + 4 * 252;
  ASSERT_EQ(size, set.DataSize);
  // Ten spare bytes show that the returned size is that of the data and not of the buffer.
  std::vector<uint8_t> sent(size + 10);
  ASSERT_EQ(size, SettingSim_GetLogData(1, sent.data(), static_cast<int>(sent.size())));
  EXPECT_EQ(0, memcmp(sent.data(), s.net.data(), 288));
  EXPECT_EQ(0, memcmp(sent.data() + 288, s.sockets.data(), 24 * 288));
  EXPECT_EQ(0, memcmp(sent.data() + 288 + 24 * 288, s.ports.data(), 4 * 252));
  // The result is the number of bytes copied, cut to the buffer's size. An entry without data
  // gives 0, and an index past the end of the log gives -1.
  EXPECT_EQ(100, SettingSim_GetLogData(1, sent.data(), 100));
  EXPECT_EQ(0, SettingSim_GetLogData(0, sent.data(), 100));
  EXPECT_EQ(-1, SettingSim_GetLogData(8, sent.data(), 100));
  SettingSimLogEntry none;
  EXPECT_EQ(0, SettingSim_GetLogEntry(8, &none));

  // The header's helpers find the same entry and split its bytes by kind.
  EXPECT_EQ(1, settingsim::FindLogEntry(SettingSimCall_SetZentaSetting));
  // The second argument picks the occurrence: ApplySetting stands at entries 2 and 7, so the
  // second is 7 and a third does not exist.
  EXPECT_EQ(7, settingsim::FindLogEntry(SettingSimCall_ApplySetting, 2));
  EXPECT_EQ(-1, settingsim::FindLogEntry(SettingSimCall_ApplySetting, 3));
  settingsim::SentSettings split;
  ASSERT_TRUE(settingsim::ReadSentSettings(1, &split));
  ASSERT_EQ(24u, split.sockets.size());
  EXPECT_EQ(8080, split.sockets[7].PeerPort);
  EXPECT_EQ(0, memcmp(split.ports.data(), s.ports.data(), 4 * sizeof(PortSetting)));
  EXPECT_FALSE(settingsim::ReadSentSettings(0, &split)) << "not a write";

  SettingSim_ClearLog();
  EXPECT_EQ(0, SettingSim_LogCount());
  EXPECT_EQ(1, SettingSim_UseCount(SettingSimCall_SetZentaSetting)) << "clearing the log keeps the use counters";
}

TEST_F(SimTest, DelayMakesACallWaitBeforeItAnswers) {
  ASSERT_EQ(1, SettingSim_SetDelay(SettingSimCall_GetDeviceInfo, 300));
  DeviceInfo info;
  // The unsigned difference below stays right even if the tick counter wraps between the two
  // readings.
  const DWORD start = GetTickCount();
  EXPECT_EQ(1, GetDeviceInfo(&entry, &info, 500));
  // Wine's tick count is coarse under load; without the delay the call returns at once.
  EXPECT_GE(GetTickCount() - start, 200u);
  EXPECT_EQ(0, SettingSim_SetDelay(SettingSimCall_GetDeviceInfo, -1));
}

// Goes through the control side in sequence, each part building on the device state left by the
// one before, so the order of the blocks matters.
TEST_F(SimTest, ControlWritesNeedTheDeviceCountsAndResetForgetsEverything) {
  Settings s = Applied();
  s.ports[0].Baudrate = 57600;
  // A kind is written with exactly the device's count or, with no buffer and 0, left alone. Three
  // port records for a device with four are refused.
  EXPECT_EQ(0, SettingSim_SetSettings("DEV-1", SettingSimState_Applied, nullptr, 0, nullptr, 0, s.ports.data(), 3));
  ASSERT_EQ(1, SettingSim_SetSettings("DEV-1", SettingSimState_Applied, nullptr, 0, nullptr, 0, s.ports.data(), 4));
  EXPECT_EQ(57600, Applied().ports[0].Baudrate);
  EXPECT_EQ(0, SettingSim_SetSettings("NOPE", SettingSimState_Applied, nullptr, 0, nullptr, 0, s.ports.data(), 4));

  // Pending written by the test behaves as a SetZentaSetting would, without a log entry.
  s.ports[0].Baudrate = 4800;
  ASSERT_EQ(1, SettingSim_SetSettings("DEV-1", SettingSimState_Pending, nullptr, 0, nullptr, 0, s.ports.data(), 4));
  EXPECT_EQ(1, SettingSim_HasPending("DEV-1"));
  // Neither the control writes nor the reads through Applied count as plug-in calls.
  EXPECT_EQ(0, SettingSim_LogCount());
  ASSERT_EQ(1, ApplySetting(&entry, 1000));
  EXPECT_EQ(4800, Applied().ports[0].Baudrate);

  // Status records set by the test come back from GetZentaStatus.
  std::vector<SocketStatus> st(24);
  // Reads the current records first, because the write below needs all 24 and would otherwise
  // blank the ones not being changed.
  ASSERT_EQ(1, SettingSim_GetStatus("DEV-1", nullptr, 0, st.data(), 24, nullptr, 0));
  st[2].Connected = 1;
  SetText(st[2].ConnectedPeerAddr, "10.1.1.2");
  ASSERT_EQ(1, SettingSim_SetStatus("DEV-1", nullptr, 0, st.data(), 24, nullptr, 0));
  std::vector<SocketStatus> got(24);
  int k = 24;
  ASSERT_EQ(1, GetZentaStatus(&entry, nullptr, nullptr, got.data(), &k, nullptr, nullptr, 2500));
  EXPECT_EQ(1, got[2].Connected);
  EXPECT_STREQ("10.1.1.2", got[2].ConnectedPeerAddr);

  // Identity updates keep the records; the counts cannot change that way.
  SettingSimDevice changed = device;
  changed.FirmwareVersion = 0x0A000B01;
  ASSERT_EQ(1, SettingSim_UpdateDevice(&changed));
  EXPECT_EQ(4800, Applied().ports[0].Baudrate);
  // The stored records are sized by the counts, so an update that asks for 2 ports instead of 4 is
  // refused.
  changed.PortCount = 2;
  EXPECT_EQ(0, SettingSim_UpdateDevice(&changed));
  SettingSimDevice bad = device;
  bad.SocketCount = SETTINGSIM_MAX_RECORDS + 1;
  SetText(bad.Identifier, "BIG");
  EXPECT_EQ(0, SettingSim_AddDevice(&bad));
  SetText(bad.Identifier, "");
  // Brings the count back within the limit, so the second refusal cannot be due to the count.
  bad.SocketCount = 1;
  EXPECT_EQ(0, SettingSim_AddDevice(&bad));

  // Armed just before the reset, so the successful apply further down proves that the reset
  // cleared it.
  SettingSim_FailAlways(SettingSimCall_ApplySetting, 1);
  SettingSim_Reset();
  // -1 means the device is unknown, as distinct from 0 for a known device with nothing pending.
  EXPECT_EQ(-1, SettingSim_HasPending("DEV-1"));
  EXPECT_EQ(0, SettingSim_UseCount(SettingSimCall_ApplySetting));
  ASSERT_EQ(1, SettingSim_AddDevice(&device));
  EXPECT_EQ(1, ApplySetting(&entry, 1000)) << "reset drops the failures";
  // The 4800 applied earlier is gone: adding the device again builds default records.
  EXPECT_EQ(9600, Applied().ports[0].Baudrate) << "a re-added device starts anew";
  ASSERT_EQ(1, SettingSim_RemoveDevice("DEV-1"));
  // No failure is armed now, so this one comes from the removal.
  EXPECT_EQ(0, ApplySetting(&entry, 1000));
}

}  // namespace
