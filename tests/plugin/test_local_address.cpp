// The local-address button of a port page on this computer's real adapters. Each case runs in a
// network namespace built for it by local_address_netns.sh (ZENTA_NETNS_CASE names the case);
// without that the cases are skipped.
#include <cstdlib>
#include <cstring>

#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kFirstPortPage = 2;

class LocalAddress : public SheetTest {
 protected:
  void SetUp() override {
    const char* c = getenv("ZENTA_NETNS_CASE");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (!c || name != c) GTEST_SKIP() << "runs inside its network namespace only";
    SheetTest::SetUp();
    SentRecords r = DeviceRecords();
    zenta::SetText(r.sockets[0].PeerAddr, "0.0.0.0");  // server 1 unused: box cleared, edits disabled
    SetDeviceRecords(r);
  }

  struct Seen {
    std::string server1;
    bool boxTicked = false;
    bool editEnabled = false;
    std::vector<std::string> menu;
  };

  // Presses the button on port 1's page; `choose` picks a menu item when a menu opens (-1: none expected).
  Seen PressLocalAddress(int choose) {
    Seen seen;
    RunSetting1([&] {
      HWND sheet = WaitForSettingSheet();
      ui::SelectPage(sheet, kFirstPortPage);
      HWND page = ui::ActivePage(sheet);
      ui::ClickId(page, IDC_COM_LOCAL_IP);
      if (choose >= 0) {
        HWND menu = ui::WaitForPopupMenu();
        seen.menu = ui::MenuItems(menu);
        ui::Snapshot(sheet, "local-address-menu");
        ui::ChooseMenuItem(menu, choose);
      }
      ui::Sync(page);
      seen.server1 = ui::GetText(ui::Control(page, IDC_COM_SERVER1_ADDR));
      seen.boxTicked = ui::CheckState(ui::Control(page, IDC_COM_SERVER1_CHECK)) == BST_CHECKED;
      seen.editEnabled = ui::IsEnabled(ui::Control(page, IDC_COM_SERVER1_ADDR));
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    return seen;
  }
};

// The peer addresses of every connection the last write sent.
std::vector<std::string> PeersSent() {
  std::vector<std::string> peers;
  for (const zenta::SocketSetting& s : LastSent().sockets) peers.push_back(s.PeerAddr);
  return peers;
}

}  // namespace

TEST_F(LocalAddress, NoAdapter) {
  Seen seen = PressLocalAddress(-1);
  EXPECT_EQ(seen.server1, "0.0.0.0");
  EXPECT_FALSE(seen.boxTicked);
}

TEST_F(LocalAddress, OneAdapterGoesStraightIntoServer1) {
  Seen seen = PressLocalAddress(-1);
  EXPECT_EQ(seen.server1, "10.1.1.5");
  EXPECT_TRUE(seen.boxTicked);
  EXPECT_TRUE(seen.editEnabled);
}

TEST_F(LocalAddress, OneUsableOfThreeNeedsNoMenu) {
  Seen seen = PressLocalAddress(-1);
  EXPECT_EQ(seen.server1, "10.2.2.2");
  EXPECT_FALSE(seen.boxTicked);  // only the text changes
}

TEST_F(LocalAddress, ElevenAdaptersOfferTheFirstTen) {
  Seen seen = PressLocalAddress(3);
  std::vector<std::string> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back("10.9." + std::to_string(i) + ".1");
  EXPECT_EQ(seen.menu, expected);
  EXPECT_EQ(seen.server1, "10.9.4.1");  // the chosen item reaches the page
}

// Two adapters open the menu whatever object the host handed over: the demo host's own (the
// handle where this class library reads it), one of another class library (no window there), one
// that leads to a window of another thread, or none at all.
TEST_F(LocalAddress, TwoAdaptersOpenTheMenuWhateverTheHostsObject) {
  testhost::HostWindowObject foreign = {};
  foreign.hwnd = reinterpret_cast<HWND>(0x12345678);
  testhost::HostWindowObject otherThread = {};
  otherThread.hwnd = GetDesktopWindow();
  host.UseWindowObject(nullptr);
  const struct {
    const char* what;
    void* object;
  } cases[] = {{"demo host", host.WindowObject()}, {"another library", &foreign},
               {"another thread's window", &otherThread}, {"none", nullptr}};
  for (const auto& c : cases) {
    ASSERT_TRUE(plugin->SetParentWnd(c.object));
    Seen seen = PressLocalAddress(1);
    EXPECT_EQ(seen.menu, (std::vector<std::string>{"10.3.1.1", "10.3.2.1"})) << c.what;
    EXPECT_EQ(seen.server1, "10.3.2.1") << c.what;
  }
}

// Two adapters, the device's route on the second: the quick setting aims every connection at
// the second one's address.
TEST_F(LocalAddress, QuickSettingAimsAtTheAdapterOfTheDevicesRoute) {
  SentRecords r = DeviceRecords();
  zenta::SetText(r.net[0].Addr, "192.168.7.50");
  r.net[0].UseStaticIp = 1;
  SetDeviceRecords(r);
  Run([&] { ui::PressOk(WaitForDialogOver(nullptr)); }, [&] { plugin->QuicklySetting(&entry); });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(PeersSent(), std::vector<std::string>(24, "192.168.7.9"));
}

// The address typed into the quick-setting dialog decides the route: with the device moved to
// 10.1.2.3/8 every connection aims at the adapter on 10.0.0.0/8.
TEST_F(LocalAddress, QuickSettingAimsAtTheAdapterOfTheTypedAddress) {
  Run(
      [&] {
        HWND dialog = WaitForDialogOver(nullptr);
        ui::SetIpAddress(ui::Control(dialog, IDC_FAST_ADDRESS), 10, 1, 2, 3);
        ui::SetIpAddress(ui::Control(dialog, IDC_FAST_MASK), 255, 0, 0, 0);
        ui::PressOk(dialog);
      },
      [&] { plugin->QuicklySetting(&entry); });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_EQ(PeersSent(), std::vector<std::string>(24, "10.1.7.7"));
}
