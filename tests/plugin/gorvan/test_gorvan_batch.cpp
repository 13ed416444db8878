// Gorvan's batch network pages through BatchSetting1 and BatchSetting2, operated by the UI driver
// in a Chinese session: the end address counted from the start address over the usable addresses,
// the addresses each device gets, and automatic addressing (no DNS control on these pages).
#include <cstring>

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
