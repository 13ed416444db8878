// Gorvan's batch network pages through BatchSetting1 and BatchSetting2, operated by the UI driver
// in a Chinese session: the end address counted from the start address over the usable addresses,
// the addresses each device gets, and automatic addressing (no DNS control on these pages).
#include <cstring>
#include <string>

#include "../BatchNetDriver.h"
#include "../SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

class GorvanBatch : public SheetTest {
 protected:
  GorvanBatch() { dll = "Gorvan.dll"; }

  void SetUp() override {
    SheetTest::SetUp();
    AddDefaultDevice("DEV-2");
    AddDefaultDevice("DEV-3");
  }

  // Runs BatchSetting1 (first) or BatchSetting2 over the first `count` of three devices.
  void RunBatch(bool first, int count, const std::function<void(HWND sheet)>& script) {
    const char* ids[] = {"DEV-1", "DEV-2", "DEV-3"};
    for (int i = 0; i < 3; ++i) entries[i] = MakeEntry(ids[i]);
    SettingSim_ClearLog();
    Run([&] { script(ui::WaitForWindow("#32770", "批量设置", 15000)); },
        [&] {
          if (first)
            plugin->BatchSetting1(entries, count);
          else
            plugin->BatchSetting2(entries, count);
        });
  }

  static std::string Shown(HWND sheet, int id) { return ui::IpAddressText(ui::Control(sheet, id)); }

  zenta::DeviceEntry entries[3];
};

bool AllZero(const char (&field)[20]) {
  for (char c : field)
    if (c != 0) return false;
  return true;
}

}  // namespace

// The end address is the last of `count` usable addresses (last byte neither 0 nor 255) from the
// start; static mode sends the start address to the first device and steps on to the next
// usable one for each further device.
TEST_F(GorvanBatch, EndAddressTableAndTheAddressesSent) {
  struct Case {
    bool first;
    int count;
    BYTE start[4];
    const char* end;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {true, 3, {10, 0, 0, 253}, "10.0.1.1", {"10.0.0.253", "10.0.0.254", "10.0.1.1"}},
      {false, 3, {10, 0, 0, 253}, "10.0.1.1", {"10.0.0.253", "10.0.0.254", "10.0.1.1"}},
      {true, 1, {192, 168, 5, 7}, "192.168.5.7", {"192.168.5.7"}},
      {false, 2, {10, 0, 0, 0}, "10.0.0.2", {"10.0.0.0", "10.0.0.2"}},
      {true, 2, {10, 0, 255, 254}, "10.1.0.1", {"10.0.255.254", "10.1.0.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? "BatchSetting1 " : "BatchSetting2 ") + c.sent[0] + " x" +
                 std::to_string(c.count));
    std::string end;
    RunBatch(c.first, c.count, [&](HWND sheet) {
      TypeAddress(sheet, IDC_BNET_START, c.start[0], c.start[1], c.start[2], c.start[3]);
      end = Shown(sheet, IDC_BNET_END);
      ui::SetIpAddress(ui::Control(sheet, IDC_BNET_MASK), 255, 255, 0, 0);
      ui::SetIpAddress(ui::Control(sheet, IDC_BNET_GATEWAY), 10, 0, 0, 1);
      if (c.count == 3) ui::Snapshot(sheet, c.first ? "gorvan-batch1-network" : "gorvan-batch2-network");
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(AddressesSent(), c.sent);
    for (const zenta::NetSetting& net : NetRecordsSent()) {
      EXPECT_EQ(net.UseStaticIp, 1);
      EXPECT_STREQ(net.NetMask, "255.255.0.0");
      EXPECT_STREQ(net.Gateway, "10.0.0.1");
      EXPECT_TRUE(AllZero(net.DNS)) << "no DNS control: the field stays as the export left it";
    }
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(entries[i].Result, 1) << i;
  }
}

// Only the start address drives the end address: an end address typed on either page stays as
// typed, and a start address with a blank field computes nothing.
TEST_F(GorvanBatch, EndAddressFollowsOnlyACompleteStartAddress) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "BatchSetting1" : "BatchSetting2");
    std::string afterTypedEnd, afterBlankStart;
    RunBatch(first, 2, [&](HWND sheet) {
      TypeAddress(sheet, IDC_BNET_START, 10, 0, 0, 9);
      TypeAddress(sheet, IDC_BNET_END, 10, 0, 0, 77);
      afterTypedEnd = Shown(sheet, IDC_BNET_END);
      SendMessageA(ui::Control(sheet, IDC_BNET_START), IPM_CLEARADDRESS, 0, 0);
      NotifyFieldChanged(sheet, IDC_BNET_START);
      afterBlankStart = Shown(sheet, IDC_BNET_END);
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(afterTypedEnd, "10.0.0.77");
    EXPECT_EQ(afterBlankStart, "10.0.0.77");
    EXPECT_EQ(entries[0].Result, -2);
    EXPECT_EQ(entries[1].Result, -2);
    EXPECT_EQ(entries[2].Result, 77) << "not in the batch";
  }
}

// Ticking the box disables start, end and mask and keeps what they show; the end address is
// still computed from the start address, whatever the box; OK gives every device no address,
// mask or DNS (20 zero bytes each) and the gateway control's text.
TEST_F(GorvanBatch, AutomaticModeZeroesAddressMaskAndDns) {
  struct Case {
    bool first;
    bool gateway;  // a gateway typed, else the blank control's "0.0.0.0"
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.first ? "BatchSetting1" : "BatchSetting2");
    bool startEnabled = true, endEnabled = true, maskEnabled = true, gatewayEnabled = false;
    bool enabledAgain = false;
    std::string startShown, endShown, maskShown, endRecomputed;
    RunBatch(c.first, 3, [&](HWND sheet) {
      TypeAddress(sheet, IDC_BNET_START, 10, 0, 0, 5);
      ui::SetIpAddress(ui::Control(sheet, IDC_BNET_MASK), 255, 255, 255, 0);
      if (c.gateway) ui::SetIpAddress(ui::Control(sheet, IDC_BNET_GATEWAY), 10, 0, 0, 254);
      ui::Click(ui::Control(sheet, IDC_BNET_AUTO_IP));
      startEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_START));
      endEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_END));
      maskEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_MASK));
      gatewayEnabled = ui::IsEnabled(ui::Control(sheet, IDC_BNET_GATEWAY));
      startShown = Shown(sheet, IDC_BNET_START);
      endShown = Shown(sheet, IDC_BNET_END);
      maskShown = Shown(sheet, IDC_BNET_MASK);
      ui::Snapshot(sheet, "gorvan-batch-network-automatic");
      // A changed start address is still counted on while the box is ticked.
      TypeAddress(sheet, IDC_BNET_START, 10, 0, 0, 253);
      endRecomputed = Shown(sheet, IDC_BNET_END);
      // Cleared and ticked again: the three controls come back, then go again.
      ui::Click(ui::Control(sheet, IDC_BNET_AUTO_IP));
      enabledAgain = ui::IsEnabled(ui::Control(sheet, IDC_BNET_START)) &&
                     ui::IsEnabled(ui::Control(sheet, IDC_BNET_END)) && ui::IsEnabled(ui::Control(sheet, IDC_BNET_MASK));
      ui::Click(ui::Control(sheet, IDC_BNET_AUTO_IP));
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_FALSE(startEnabled);
    EXPECT_FALSE(endEnabled);
    EXPECT_FALSE(maskEnabled);
    EXPECT_TRUE(gatewayEnabled);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(startShown, "10.0.0.5");
    EXPECT_EQ(endShown, "10.0.0.7");
    EXPECT_EQ(maskShown, "255.255.255.0");
    EXPECT_EQ(endRecomputed, "10.0.1.1");
    const std::vector<zenta::NetSetting> sent = NetRecordsSent();
    ASSERT_EQ(sent.size(), 3u);
    for (const zenta::NetSetting& net : sent) {
      EXPECT_EQ(net.UseStaticIp, 0);
      EXPECT_TRUE(AllZero(net.Addr));
      EXPECT_TRUE(AllZero(net.NetMask));
      EXPECT_TRUE(AllZero(net.DNS));
      EXPECT_STREQ(net.Gateway, c.gateway ? "10.0.0.254" : "0.0.0.0");
    }
    for (const zenta::DeviceEntry& e : entries) EXPECT_EQ(e.Result, 1);
  }
}

// Static addressing that would leave a device unreachable refuses OK with a message on both batch
// sheets (the page opens blank); the sheet stays open and nothing is written.
TEST_F(GorvanBatch, StaticAddressingThatLeavesADeviceUnreachableIsNeverWritten) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "BatchSetting1" : "BatchSetting2");
    ExpectEveryUnusableNetworkRefused([&](const std::function<void(HWND)>& script) { RunBatch(first, 3, script); },
                                      IDC_BNET_START, IDC_BNET_MASK, entries);
  }
}

// BatchSetting1's serial page shows the presets (no baud rate and no data bits chosen yet), stores
// a typed baud rate the list lacks, and the export applies entry 0 once more after every device's
// apply; BatchSetting2 applies each device once.
TEST_F(GorvanBatch, FirstBatchSerialPageAndTheExtraApplyOfEntry0) {
  struct Shown {
    int workMode, dataBits;
    std::string devicePort, serverPort, server, baud, parity, flow, stopBits;
    int tick;
  };
  Shown shown = {};
  RunBatch(true, 3, [&](HWND sheet) {
    TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
    ui::SelectPage(sheet, 1);
    HWND page = ui::ActivePage(sheet);
    ui::Snapshot(sheet, "gorvan-batch1-port");
    shown = {ui::ComboSelection(ui::Control(page, IDC_BCOM_WORK_MODE)),
             ui::ComboSelection(ui::Control(page, IDC_BCOM_DATA_BITS)),
             ui::GetText(ui::Control(page, IDC_BCOM_DEVICE_PORT)),
             ui::GetText(ui::Control(page, IDC_BCOM_SERVER_PORT)),
             ui::IpAddressText(ui::Control(page, IDC_BCOM_SERVER_ADDRESS)),
             ui::ComboText(ui::Control(page, IDC_BCOM_BAUD)),
             ui::ComboText(ui::Control(page, IDC_BCOM_PARITY)),
             ui::ComboText(ui::Control(page, IDC_BCOM_FLOW_CTRL)),
             ui::ComboText(ui::Control(page, IDC_BCOM_STOP_BITS)),
             ui::CheckState(ui::Control(page, IDC_BCOM_USE_VIRTUAL_PORT))};
    ui::SetText(ui::Control(page, IDC_BCOM_BAUD), "250000");
    ui::SelectComboIndex(ui::Control(page, IDC_BCOM_DATA_BITS), 0);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(shown.workMode, 0);
  EXPECT_EQ(shown.dataBits, -1);
  EXPECT_EQ(shown.devicePort, "8000");
  EXPECT_EQ(shown.serverPort, "8000");
  EXPECT_EQ(shown.server, "0.0.0.0");
  EXPECT_EQ(shown.baud, "0");
  EXPECT_EQ(shown.parity, "无");
  EXPECT_EQ(shown.flow, "无流量控制");
  EXPECT_EQ(shown.stopBits, "1");
  EXPECT_EQ(shown.tick, BST_CHECKED);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_EQ(sent.ports[0].Baudrate, 250000);
  EXPECT_EQ(sent.ports[0].Databit, 8);
  EXPECT_EQ(sent.sockets[0].UseSocket, 0);
  EXPECT_EQ(ApplyCount("DEV-1"), 4);
  EXPECT_EQ(ApplyCount("DEV-2"), 1);
  EXPECT_EQ(ApplyCount("DEV-3"), 1);

  RunBatch(false, 3, [&](HWND sheet) {
    TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  for (const char* id : {"DEV-1", "DEV-2", "DEV-3"}) EXPECT_EQ(ApplyCount(id), 1) << id;
}

// The reduced serial pages (Setting2's and BatchSetting2's) store the chosen flow control and fix
// the line to 9600 baud, 8 data bits, no parity, 1 stop bit and UseSocket 0, whatever the device
// reported.
TEST_F(GorvanBatch, ReducedSerialPagesFixTheLine) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "BatchSetting2" : "Setting2");
    SentRecords device = DeviceRecords();
    device.ports[0].Baudrate = 19200;
    device.ports[0].Databit = 7;
    device.ports[0].Parity = 3;
    device.ports[0].Stopbit = 2;
    device.sockets[0].UseSocket = 1;
    device.sockets[0].LocalPort = 4001;
    device.sockets[0].PeerPort = 4002;
    SetDeviceRecords(device);
    SettingSim_ClearLog();
    auto choose = [&](HWND sheet, int portPage) {
      ui::SelectPage(sheet, portPage);
      ui::SelectComboIndex(ui::Control(ui::ActivePage(sheet), batch ? IDC_BCOM_FLOW_CTRL : IDC_COM_FLOW_CTRL), 2);
      ui::PressSheetButton(sheet, PSBTN_OK);
    };
    if (batch) {
      RunBatch(false, 1, [&](HWND sheet) {
        TypeStaticBatchNetwork(sheet, IDC_BNET_START, IDC_BNET_MASK);
        choose(sheet, 1);
      });
    } else {
      entry = MakeEntry("DEV-1");
      RunSetting2([&] { choose(ui::WaitForWindow("#32770", "参数设置", 15000), 2); });
    }
    SentRecords sent = LastSent();
    ASSERT_EQ(sent.ports.size(), 1u);
    ExpectFixedLine(sent.ports[0], sent.sockets[0]);
    EXPECT_EQ(sent.ports[0].FlowCtrl, 2);
  }
}
