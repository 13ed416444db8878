// BatchSetting1 and BatchSetting2 of Faltor.dll with the real batch sheets, operated by the UI
// driver: the addresses counted from the start address, automatic addressing, the presets of a
// page never opened, the serial-port page, and the write pattern per device.
#include "../BatchNetDriver.h"
#include "FaltorSheetTest.h"
#include "resource.h"

using namespace plugintest;
using namespace faltortest;
namespace ui = uidriver;

namespace {

constexpr int kBatchNetPage = 0, kBatchComPage = 1;

class FaltorBatch : public FaltorSheetTest {
 protected:
  void SetUp() override {
    FaltorSheetTest::SetUp();
    for (const char* id : {"DEV-2", "DEV-3"}) {
      SettingSimDevice dev;
      SettingSim_DefaultDevice(&dev, id);
      ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
    }
    SettingSim_ClearLog();
    entries[0] = MakeEntry("DEV-1");
    entries[1] = MakeEntry("DEV-2");
    entries[2] = MakeEntry("DEV-3");
  }
  void RunBatch(bool first, int count, const std::function<void()>& script) {
    Run(script, [&] {
      if (first)
        plugin->BatchSetting1(entries, count);
      else
        plugin->BatchSetting2(entries, count);
    });
  }
  zenta::DeviceEntry entries[3];
};

HWND WaitForBatchSheet() { return ui::WaitForWindow("#32770", Lang("Batch Setting", "批量设置"), 15000); }

// A start address and the mask 255.255.255.0 (a case that wants another mask sets it after).
void SetStart(HWND sheet, BYTE a, BYTE b, BYTE c, BYTE d) {
  TypeAddress(sheet, IDC_BNET_START, a, b, c, d);
  ui::SetIpAddress(ui::Control(sheet, IDC_BNET_MASK), 255, 255, 255, 0);
}

}  // namespace

// Three devices from 10.0.0.253: .255 and 10.0.1.0 are skipped; the serial page never opened
// sends the presets; BatchSetting1 applies entry 0 once more after every device's apply.
TEST_F(FaltorBatch, Batch1NumbersTheAddressesAndSendsThePresets) {
  std::string end;
  RunBatch(true, 3, [&] {
    HWND sheet = WaitForBatchSheet();
    ui::Snapshot(sheet, "faltor-batch1-network");
    SetStart(sheet, 10, 0, 0, 253);
    end = ui::IpAddressText(ui::Control(sheet, IDC_BNET_END));
    ui::SetIpAddress(ui::Control(sheet, IDC_BNET_MASK), 255, 255, 0, 0);
    ui::SetIpAddress(ui::Control(sheet, IDC_BNET_DNS), 10, 0, 0, 53);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(end, "10.0.1.1");
  const char* expected[] = {"10.0.0.253", "10.0.0.254", "10.0.1.1"};
  auto writes = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(writes.size(), 3u);
  std::vector<SettingSimLogEntry> log = Log();
  int w = 0;
  for (int i = 0; i < static_cast<int>(log.size()); ++i) {
    if (log[static_cast<size_t>(i)].Call != SettingSimCall_SetZentaSetting) continue;
    SentRecords sent = SentBy(log[static_cast<size_t>(i)], i);
    ASSERT_EQ(sent.net.size(), 1u);
    EXPECT_EQ(sent.net[0].UseStaticIp, 1);
    EXPECT_STREQ(sent.net[0].Addr, expected[w]);
    EXPECT_STREQ(sent.net[0].NetMask, "255.255.0.0");
    EXPECT_STREQ(sent.net[0].DNS, "10.0.0.53");
    const zenta::PortSetting& p = sent.ports[0];
    EXPECT_EQ(p.Baudrate, 0);
    EXPECT_EQ(p.Databit, 0);
    EXPECT_EQ(p.WorkMode, 0);
    EXPECT_EQ(p.Parity, 0);
    EXPECT_EQ(p.Stopbit, 1);
    EXPECT_EQ(p.FlowCtrl, 0);
    EXPECT_EQ(p.IntervalTimeout, 20);
    EXPECT_EQ(p.MaxFrameLength, 1000);
    EXPECT_EQ(p.Reserved32, 0);
    const zenta::SocketSetting& s = sent.sockets[0];
    EXPECT_EQ(s.LocalPort, 8000);
    EXPECT_EQ(s.PeerPort, 8000);
    EXPECT_EQ(s.WorkMode, 0);
    EXPECT_EQ(s.UseSocket, 0);
    EXPECT_EQ(writes[static_cast<size_t>(w)].TimeoutMs, 1000);
    ++w;
  }
  for (const zenta::DeviceEntry& e : entries) EXPECT_EQ(e.Result, 1);
  EXPECT_STREQ(entries[2].Address, "10.0.1.1");
  EXPECT_EQ(ApplyCount("DEV-1"), 4);
  EXPECT_EQ(ApplyCount("DEV-2"), 1);
  EXPECT_EQ(ApplyCount("DEV-3"), 1);
}

TEST_F(FaltorBatch, Batch2AppliesEachDeviceOnce) {
  RunBatch(false, 3, [&] {
    HWND sheet = WaitForBatchSheet();
    SetStart(sheet, 10, 0, 0, 1);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(ApplyCount("DEV-1"), 1);
  EXPECT_EQ(ApplyCount("DEV-2"), 1);
  EXPECT_EQ(ApplyCount("DEV-3"), 1);
  for (const zenta::DeviceEntry& e : entries) EXPECT_EQ(e.Result, 1);
}

// The end address for other starts and counts; a start ending in 0 goes to the first device.
TEST_F(FaltorBatch, EndAddressTable) {
  struct Case { int count; BYTE last; const char* end; const char* first; const char* second; };
  const Case cases[] = {{1, 7, "10.0.0.7", "10.0.0.7", nullptr}, {2, 0, "10.0.0.2", "10.0.0.0", "10.0.0.2"}};
  for (const Case& c : cases) {
    SettingSim_ClearLog();
    std::string end;
    RunBatch(true, c.count, [&] {
      HWND sheet = WaitForBatchSheet();
      SetStart(sheet, 10, 0, 0, c.last);
      end = ui::IpAddressText(ui::Control(sheet, IDC_BNET_END));
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_EQ(end, c.end) << c.count;
    std::vector<SettingSimLogEntry> log = Log();
    std::vector<std::string> sentAddresses;
    for (int i = 0; i < static_cast<int>(log.size()); ++i)
      if (log[static_cast<size_t>(i)].Call == SettingSimCall_SetZentaSetting)
        sentAddresses.push_back(SentBy(log[static_cast<size_t>(i)], i).net.at(0).Addr);
    ASSERT_EQ(sentAddresses.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(sentAddresses[0], c.first);
    if (c.second) EXPECT_EQ(sentAddresses[1], c.second);
  }
}

// Automatic addressing: start, end and mask disabled; every device gets no address and the
// gateway and DNS controls' texts.
TEST_F(FaltorBatch, AutomaticAddressing) {
  bool startEnabled = true, endEnabled = true, maskEnabled = true, gatewayEnabled = false;
  RunBatch(true, 2, [&] {
    HWND sheet = WaitForBatchSheet();
    SetStart(sheet, 10, 0, 0, 5);
    ui::Click(ui::Control(sheet, IDC_BNET_AUTO_IP));
    startEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_START));
    endEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_END));
    maskEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_MASK));
    gatewayEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_GATEWAY));
    ui::Snapshot(sheet, "faltor-batch1-network-automatic");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_FALSE(startEnabled);
  EXPECT_FALSE(endEnabled);
  EXPECT_FALSE(maskEnabled);
  EXPECT_TRUE(gatewayEnabled);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.net.size(), 1u);
  EXPECT_EQ(sent.net[0].UseStaticIp, 0);
  EXPECT_STREQ(sent.net[0].Addr, "");
  EXPECT_STREQ(sent.net[0].NetMask, "");
  EXPECT_STREQ(sent.net[0].Gateway, "0.0.0.0");
  EXPECT_STREQ(sent.net[0].DNS, "0.0.0.0");
  EXPECT_STREQ(entries[1].Address, "0.0.0.0");
}

// The full batch serial page: presets shown, a typed baud rate the list lacks, Advanced with the
// preset values, a serial mode chosen.
TEST_F(FaltorBatch, SerialPageOfTheFirstBatch) {
  std::string devicePort, interval, maxFrame;
  int serialMode = -2;
  RunBatch(true, 1, [&] {
    HWND sheet = WaitForBatchSheet();
    SetStart(sheet, 10, 0, 0, 9);
    ui::SelectPage(sheet, kBatchComPage);
    ui::Snapshot(sheet, "faltor-batch1-port");
    devicePort = ui::GetText(ui::Control(sheet, IDC_BCOM_DEVICE_PORT));
    serialMode = ui::ComboSelection(ui::Control(sheet, IDC_BCOM_SERIAL_MODE));
    ui::SetText(ui::Control(sheet, IDC_BCOM_BAUD), "14400");
    ui::SelectComboIndex(ui::Control(sheet, IDC_BCOM_SERIAL_MODE), 0);
    ui::Click(ui::Control(sheet, IDC_BCOM_ADVANCED));
    HWND advanced = WaitForDialogOver(sheet);
    ui::Snapshot(advanced, "faltor-advanced");
    interval = ui::GetText(ui::Control(advanced, IDC_ADV_INTERVAL));
    maxFrame = ui::GetText(ui::Control(advanced, IDC_ADV_MAX_FRAME));
    ui::SetText(ui::Control(advanced, IDC_ADV_INTERVAL), "35");
    ui::PressOk(advanced);
    ui::WaitForClose(advanced);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(devicePort, "8000");
  EXPECT_EQ(serialMode, -1);  // the preset 0 is none of the three
  EXPECT_EQ(interval, "20");
  EXPECT_EQ(maxFrame, "1000");
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_EQ(sent.ports[0].Baudrate, 14400);
  EXPECT_EQ(sent.ports[0].WorkMode, 1);
  EXPECT_EQ(sent.ports[0].IntervalTimeout, 35);
  EXPECT_EQ(sent.ports[0].MaxFrameLength, 1000);
  EXPECT_EQ(sent.sockets[0].LocalPort, 8000);
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
}

// An end address typed over the computed one stays on the first batch sheet; the second sheet's
// network page puts the computed one back at once.
TEST_F(FaltorBatch, TypedEndAddressStaysOnlyOnTheFirstSheet) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "BatchSetting1" : "BatchSetting2");
    std::string computed, afterTyping;
    RunBatch(first, 3, [&] {
      HWND sheet = WaitForBatchSheet();
      SetStart(sheet, 10, 0, 0, 9);
      computed = ui::IpAddressText(ui::Control(sheet, IDC_BNET_END));
      TypeAddress(sheet, IDC_BNET_END, 10, 0, 0, 77);
      afterTyping = ui::IpAddressText(ui::Control(sheet, IDC_BNET_END));
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(computed, "10.0.0.11");
    EXPECT_EQ(afterTyping, first ? "10.0.0.77" : "10.0.0.11");
  }
}

// The reduced batch serial page stores the chosen serial mode and flow control and fixes the line
// to 9600 baud, 8 data bits, no parity, 1 stop bit and UseSocket 0 for every device.
TEST_F(FaltorBatch, ReducedSerialPageFixesTheLine) {
  RunBatch(false, 2, [&] {
    HWND sheet = WaitForBatchSheet();
    SetStart(sheet, 10, 0, 0, 9);
    ui::SelectPage(sheet, kBatchComPage);
    ui::Snapshot(sheet, "faltor-batch2-port");
    ui::SelectComboIndex(ui::Control(sheet, IDC_BCOM_SERIAL_MODE), 0);  // RS-232 enables the flow list
    ui::SelectComboIndex(ui::Control(sheet, IDC_BCOM_FLOW_CTRL), 1);
    ui::SelectComboIndex(ui::Control(sheet, IDC_BCOM_SERIAL_MODE), 1);
    ui::SetText(ui::Control(sheet, IDC_BCOM_DEVICE_PORT), "4100");
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  std::vector<SettingSimLogEntry> log = Log();
  int writes = 0;
  for (int i = 0; i < static_cast<int>(log.size()); ++i) {
    if (log[static_cast<size_t>(i)].Call != SettingSimCall_SetZentaSetting) continue;
    ++writes;
    SCOPED_TRACE(log[static_cast<size_t>(i)].Identifier);
    const SentRecords sent = SentBy(log[static_cast<size_t>(i)], i);
    ExpectFixedLine(sent.ports.at(0), sent.sockets.at(0));
    EXPECT_EQ(sent.ports[0].WorkMode, 2);
    EXPECT_EQ(sent.ports[0].FlowCtrl, 1);
    EXPECT_EQ(sent.sockets[0].LocalPort, 4100);
  }
  EXPECT_EQ(writes, 2);
}

// Static addressing that would leave a device unreachable refuses OK with a message on both batch
// sheets (the page opens blank); the sheet stays open and nothing is written.
TEST_F(FaltorBatch, StaticAddressingThatLeavesADeviceUnreachableIsNeverWritten) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "BatchSetting1" : "BatchSetting2");
    ExpectEveryUnusableNetworkRefused(
        [&](const std::function<void(HWND)>& script) { RunBatch(first, 3, [&] { script(WaitForBatchSheet()); }); },
        IDC_BNET_START, IDC_BNET_MASK, entries);
  }
}

TEST_F(FaltorBatch, CancelGivesEveryEntryMinusTwo) {
  RunBatch(false, 3, [&] { ui::PressSheetButton(WaitForBatchSheet(), PSBTN_CANCEL); });
  for (const zenta::DeviceEntry& e : entries) EXPECT_EQ(e.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

// The typed baud rate and the Advanced texts give their leading decimal number, 0 without one (a
// sign is no digit); an Advanced value past 32 bits keeps the field, a typed rate past 32 bits is
// refused with the range prompt and keeps the sheet open until it is mended.
TEST_F(FaltorBatch, TypedNumbersTakeTheirLeadingDigits) {
  struct Case {
    const char *baud, *interval, *maxFrame;
    bool refused;  // the baud rate is refused first; then "4800" is typed
    int sentBaud, sentInterval, sentMaxFrame;
  };
  const Case cases[] = {
      {"-5", "-5", "12 ms", false, 0, 0, 12},
      {"38400bps", "99999999999", "2147483647", false, 38400, 20, 2147483647},
      {"99999999999", "7", "8", true, 4800, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    SettingSim_ClearLog();
    for (zenta::DeviceEntry& e : entries) e.Result = 77;
    std::string prompt;
    RunBatch(true, 1, [&] {
      HWND sheet = WaitForBatchSheet();
      SetStart(sheet, 10, 0, 0, 9);
      ui::SelectPage(sheet, kBatchComPage);
      ui::SelectComboIndex(ui::Control(sheet, IDC_BCOM_SERIAL_MODE), 0);
      ui::Click(ui::Control(sheet, IDC_BCOM_ADVANCED));
      HWND advanced = WaitForDialogOver(sheet);
      ui::SetText(ui::Control(advanced, IDC_ADV_INTERVAL), c.interval);
      ui::SetText(ui::Control(advanced, IDC_ADV_MAX_FRAME), c.maxFrame);
      ui::PressOk(advanced);
      ui::WaitForClose(advanced);
      ui::SetText(ui::Control(sheet, IDC_BCOM_BAUD), c.baud);
      ui::PressSheetButton(sheet, PSBTN_OK);
      if (c.refused) {
        ui::MessageBoxInfo box = ui::WaitForMessageBox();
        prompt = box.text;
        ui::AnswerMessageBox(box, IDOK);
        ui::SetText(ui::Control(sheet, IDC_BCOM_BAUD), "4800");
        ui::PressSheetButton(sheet, PSBTN_OK);
      }
    });
    if (c.refused) EXPECT_NE(prompt.find("2147483647"), std::string::npos) << prompt;
    EXPECT_EQ(entries[0].Result, 1);
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 1u);
    EXPECT_EQ(sent.ports[0].Baudrate, c.sentBaud);
    EXPECT_EQ(sent.ports[0].IntervalTimeout, c.sentInterval);
    EXPECT_EQ(sent.ports[0].MaxFrameLength, c.sentMaxFrame);
  }
}
