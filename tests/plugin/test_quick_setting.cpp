// QuicklySetting through the export with the quick setting dialog operated by the UI driver, and
// the local-address search it uses.
#include <winsock2.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cstring>

#include "BatchNetDriver.h"
#include "SheetFixture.h"
#include "family/FastSetting.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// The tests here share one pattern: the script only acts on the dialog and copies what it sees
// into locals, and the expectations run after the export has returned.
class QuickSetting : public SheetTest {
 protected:
  // The export runs while the script operates its dialog, so a script has to close the dialog by
  // OK or Cancel. The result is then in the fixture's entry.
  void RunQuicklySetting(const std::function<void()>& script) { Run(script, [&] { plugin->QuicklySetting(&entry); }); }
};

HWND WaitForQuickDialog() {
  HWND dialog = WaitForDialogOver(nullptr);
  ui::Control(dialog, IDC_FAST_AUTO_IP);  // throws when it is some other dialog
  return dialog;
}

// The first address of every adapter of this computer, as the system lists them.
std::vector<std::string> ThisComputersAddresses() {
  // The first call only asks for the size. With no adapter it stays 0; the buffer still gets one
  // byte so that data() is a real pointer, and the list comes back empty.
  ULONG size = 0;
  GetAdaptersInfo(nullptr, &size);
  std::vector<unsigned char> buffer(size ? size : 1);
  std::vector<std::string> addresses;
  auto* list = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
  // The list can outgrow the buffer between the two calls; that failure also gives an empty list,
  // and a caller searching it finds nothing.
  if (size == 0 || GetAdaptersInfo(list, &size) != NO_ERROR) return addresses;
  // Only the head of each adapter's address list is taken, so a second address on the same adapter
  // is not in the result.
  for (const IP_ADAPTER_INFO* a = list; a; a = a->Next) addresses.push_back(a->IpAddressList.IpAddress.String);
  return addresses;
}

// Checks the whole field rather than the text up to the first NUL: "\0" followed by leftover
// characters is an empty string but fails here.
bool AllZero(const char* field, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (field[i]) return false;
  return true;
}

}  // namespace

TEST_F(QuickSetting, AStaticAddressMakesEveryConnectionAClientOfThisComputer) {
  // Kept from before the run, to compare the bytes that must go back to the device as they were
  // read.
  const SentRecords read = DeviceRecords();
  std::string shownAddress;
  // Starts at a value that is no check state, so a script that never read the box can't pass the
  // check below.
  int boxAtStart = -1;
  RunQuicklySetting([&] {
    HWND dialog = WaitForQuickDialog();
    ui::Snapshot(dialog, "quick-setting");
    shownAddress = ui::IpAddressText(ui::Control(dialog, IDC_FAST_ADDRESS));
    boxAtStart = ui::CheckState(ui::Control(dialog, IDC_FAST_AUTO_IP));
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_ADDRESS), 10, 1, 2, 3);
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_MASK), 255, 0, 0, 0);
    ui::PressOk(dialog);
  });
  EXPECT_EQ(shownAddress, "192.168.1.200");
  EXPECT_EQ(boxAtStart, BST_UNCHECKED);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "10.1.2.3");
  EXPECT_EQ(LogOf(SettingSimCall_GetZentaSetting).at(0).TimeoutMs, 500);
  auto sets = LogOf(SettingSimCall_SetZentaSetting);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].TimeoutMs, 1000);
  EXPECT_EQ(sets[0].NetCount, 1);
  // 4 ports with 6 connections each; all of them go out in one call.
  EXPECT_EQ(sets[0].SocketCount, 24);
  EXPECT_EQ(sets[0].PortCount, 4);
  EXPECT_EQ(LogOf(SettingSimCall_ApplySetting).at(0).TimeoutMs, 1000);

  SentRecords sent = LastSent();
  // Stops the test here on a short list, because the loop below indexes up to 23.
  ASSERT_EQ(sent.sockets.size(), 24u);
  EXPECT_EQ(sent.net[0].UseStaticIp, 1);
  EXPECT_STREQ(sent.net[0].Addr, "10.1.2.3");
  EXPECT_STREQ(sent.net[0].NetMask, "255.0.0.0");
  EXPECT_TRUE(AllZero(sent.net[0].Gateway, sizeof(sent.net[0].Gateway)));  // the device had 192.168.1.1
  EXPECT_TRUE(AllZero(sent.net[0].DNS, sizeof(sent.net[0].DNS)));
  EXPECT_EQ(sent.net[0].Reserved0, read.net[0].Reserved0);

  // Which adapter the peer must be depends on the route to the device: the cases with adapters
  // made for them check that (test_local_address.cpp). Here it is one address of this computer.
  const std::string peer = sent.sockets[0].PeerAddr;
  const std::vector<std::string> local = ThisComputersAddresses();
  EXPECT_NE(std::find(local.begin(), local.end(), peer), local.end()) << peer;
  for (int k = 0; k < 24; ++k) {
    const zenta::SocketSetting& s = sent.sockets[k];
    // Connections are stored port by port: k = 8 is 8 / 6 = port 1 and 8 % 6 = connection 2. The
    // TCP port counts on through all of them, 8000 to 8023, so no two connections share one.
    EXPECT_EQ(s.PortIndex, k / 6) << k;
    EXPECT_EQ(s.ConnectionIndex, k % 6) << k;
    EXPECT_EQ(s.WorkMode, 0) << k;
    EXPECT_EQ(s.UseSocket, 0) << k;
    EXPECT_EQ(s.LocalPort, 8000 + k) << k;
    EXPECT_EQ(s.PeerPort, 8000 + k) << k;
    EXPECT_EQ(s.PeerAddr, peer) << k;
    EXPECT_EQ(0, memcmp(s.Untouched, read.sockets[k].Untouched, sizeof(s.Untouched))) << k;
  }
  EXPECT_EQ(sent.sockets[8].LocalPort, 8008);  // connection 2 of port 1
  for (int p = 0; p < 4; ++p) {
    const zenta::PortSetting& port = sent.ports[p];
    EXPECT_EQ(port.PortIndex, p);
    EXPECT_EQ(port.Baudrate, 9600);
    EXPECT_EQ(port.Databit, 8);
    EXPECT_EQ(port.Parity, 0);
    EXPECT_EQ(port.Stopbit, 1);
    EXPECT_EQ(port.FlowCtrl, 0);
    EXPECT_EQ(port.Reserved32, 0);
    EXPECT_EQ(port.IntervalTimeout, 20);
    EXPECT_EQ(port.MaxFrameLength, 1000);
    EXPECT_EQ(port.WorkMode, 1);
    EXPECT_EQ(0, memcmp(port.Untouched36, read.ports[p].Untouched36, sizeof(port.Untouched36))) << p;
  }
}

TEST_F(QuickSetting, TheAutomaticBoxSendsEmptyAddressesAndReportsZeroAddress) {
  std::string addressShown;
  // Starts as the opposite of what is expected, so only a real reading gives false.
  bool addressEnabled = true;
  RunQuicklySetting([&] {
    HWND dialog = WaitForQuickDialog();
    ui::Click(ui::Control(dialog, IDC_FAST_AUTO_IP));
    ui::Sync(dialog);
    addressShown = ui::IpAddressText(ui::Control(dialog, IDC_FAST_ADDRESS));
    addressEnabled = ui::IsEnabled(ui::Control(dialog, IDC_FAST_ADDRESS));
    ui::Snapshot(dialog, "quick-setting-automatic");
    ui::PressOk(dialog);
  });
  EXPECT_EQ(addressShown, "0.0.0.0");
  EXPECT_FALSE(addressEnabled);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "0.0.0.0");
  SentRecords sent = LastSent();
  EXPECT_EQ(sent.net[0].UseStaticIp, 0);
  for (const char* field : {sent.net[0].Addr, sent.net[0].NetMask, sent.net[0].Gateway, sent.net[0].DNS})
    EXPECT_TRUE(AllZero(field, 20));
}

// A device that reported no address shows 0.0.0.0: OK in static mode refuses it with a message
// and keeps the dialog open, as it refuses a loopback address and a mask of 0; the box (or a
// usable address) then goes through.
TEST_F(QuickSetting, NoStaticAddressThatLeavesTheDeviceUnreachable) {
  // Changed before the export runs, because the dialog shows what the export reads from the
  // device.
  SentRecords device = DeviceRecords();
  device.net[0].UseStaticIp = 0;
  memset(device.net[0].Addr, 0, sizeof(device.net[0].Addr));
  memset(device.net[0].NetMask, 0, sizeof(device.net[0].NetMask));
  SetDeviceRecords(device);
  struct Refusal { std::string shown; std::wstring message; bool open; };
  std::vector<Refusal> refusals;
  // Presses OK where a refusal is expected. The message is read before it is answered, as its
  // window is gone afterwards; the dialog is looked at last, to see that it outlived the message.
  auto refusedOk = [&](HWND dialog) {
    Refusal r;
    r.shown = ui::IpAddressText(ui::Control(dialog, IDC_FAST_ADDRESS));
    ui::PressOk(dialog);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    r.message = WideMessageText(box.window);
    ui::AnswerMessageBox(box, IDOK);
    ui::Sync(dialog);
    r.open = IsWindow(dialog) && IsWindowVisible(dialog);
    refusals.push_back(r);
  };
  RunQuicklySetting([&] {
    HWND dialog = WaitForQuickDialog();
    // Address and mask are both zero here, and the address message is expected: the address is
    // judged first.
    refusedOk(dialog);  // as the device reported it
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_ADDRESS), 127, 0, 0, 1);
    // A good mask leaves the loopback address as the only reason to refuse; the next step turns
    // this round, with a good address and a zero mask.
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_MASK), 255, 255, 255, 0);
    refusedOk(dialog);
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_ADDRESS), 10, 1, 2, 3);
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_MASK), 0, 0, 0, 0);
    refusedOk(dialog);
    // The mask is still 0 from the last refusal, so this OK goes through only because the
    // automatic mode doesn't check the fields.
    ui::Click(ui::Control(dialog, IDC_FAST_AUTO_IP));
    ui::PressOk(dialog);
  });
  const std::wstring address = kUnusableStartAddress.Shown(), mask = kMissingMask.Shown();
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0].shown, "0.0.0.0");
  EXPECT_TRUE(refusals[0].message == address);
  EXPECT_TRUE(refusals[1].message == address);
  EXPECT_TRUE(refusals[2].message == mask);
  for (const Refusal& r : refusals) EXPECT_TRUE(r.open);
  // One call for four presses of OK: the three refused ones sent nothing.
  ASSERT_EQ(LogOf(SettingSimCall_SetZentaSetting).size(), 1u);
  EXPECT_EQ(LastSent().net[0].UseStaticIp, 0);
  EXPECT_EQ(entry.Result, 1);
}

TEST_F(QuickSetting, CancelGivesMinusTwoAndReadFailureMinusOne) {
  RunQuicklySetting([&] { ui::PressCancel(WaitForQuickDialog()); });
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());

  // The count goes on from the cancelled run above, which already read the device, so the read to
  // fail is the next one.
  SettingSim_FailOn(SettingSimCall_GetZentaSetting, SettingSim_UseCount(SettingSimCall_GetZentaSetting) + 1);
  // A fresh entry, so that the -2 of the cancelled run is not carried over.
  entry = MakeEntry("DEV-1");
  // Called without a script: the failed read has to end the export before a dialog opens, since
  // nobody would close it.
  plugin->QuicklySetting(&entry);
  EXPECT_EQ(entry.Result, -1);
}

TEST(FindLocalAddress, ABufferTooSmallForAnAddressGivesZeroAndZeros) {
  char buffer[16];
  // Filled with a non-zero character so that the zeros found afterwards must have been written by
  // the call.
  memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(CFastSetting::FindLocalAddress(buffer, 15, "127.0.0.1"), 0);
  EXPECT_TRUE(AllZero(buffer, 15));
  EXPECT_EQ(buffer[15], 'x');  // nothing past the given size

  // A target that can't be parsed is no failure: the search still returns 1 and gives a usable
  // address.
  EXPECT_EQ(CFastSetting::FindLocalAddress(buffer, 16, "not an address"), 1);
  EXPECT_NE(std::string(buffer), "0.0.0.0");
  EXPECT_NE(std::string(buffer), "");
}
