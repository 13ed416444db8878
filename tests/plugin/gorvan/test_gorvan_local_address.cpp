// The local-address button of Gorvan's serial pages on this computer's real adapters. Each case
// runs in a network namespace built for it by gorvan/local_address_netns.sh; without that the
// cases are skipped.
#include "../SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kPortPage = 2;

class GorvanLocalAddress : public SheetTest {
 protected:
  GorvanLocalAddress() { dll = "Gorvan.dll"; }

  void SetUp() override {
    if (!InItsNetworkNamespace()) GTEST_SKIP() << "runs inside its network namespace only";
    SheetTest::SetUp();
    ResetDevice();
  }

  // "Tcp Client" (the server controls and the button enabled), ports 4001/4002, server 10.7.7.7.
  void ResetDevice() {
    SentRecords r = DeviceRecords();
    r.sockets[0].WorkMode = 0;
    r.sockets[0].LocalPort = 4001;
    r.sockets[0].PeerPort = 4002;
    zenta::SetText(r.sockets[0].PeerAddr, "10.7.7.7");
    SetDeviceRecords(r);
  }

  struct Seen {
    LocalAddressMenu menu;
    HWND sheet = nullptr;
    std::string server;
    std::string sent;  // the server address OK sent
  };

  // Presses the button on the serial page of Setting1; `choose` picks a menu item when a menu
  // opens (-1: none expected). OK sends what the page then shows.
  Seen PressLocalAddress(int choose) {
    Seen seen;
    RunSetting1([&] {
      HWND sheet = ui::WaitForWindow("#32770", "参数设置", 15000);
      seen.sheet = sheet;
      ui::SelectPage(sheet, kPortPage);
      HWND page = ui::ActivePage(sheet);
      seen.menu = plugintest::PressLocalAddress(sheet, page, IDC_COM_LOCAL_IP, choose, "gorvan-local-address-menu");
      seen.server = ui::IpAddressText(ui::Control(page, IDC_COM_SERVER_ADDRESS));
      ui::PressSheetButton(sheet, PSBTN_OK);
    });
    EXPECT_EQ(entry.Result, 1);
    const SentRecords sent = LastSent();
    if (!sent.sockets.empty()) seen.sent = sent.sockets[0].PeerAddr;
    return seen;
  }
};

}  // namespace

// "0.0.0.0" is left out and the two addressed adapters are items 32809 and 32810; the chosen
// one comes back to the page (the menu returns its command) whether the host's window owns the
// menu or, with no host window, the sheet does.
TEST_F(GorvanLocalAddress, UnaddressedAndTwoAdaptersOfferTheTwo) {
  const struct {
    const char* what;
    bool hostWindow;
  } cases[] = {{"host window", true}, {"no host window", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDevice();  // the previous case's OK stored its choice on the device
    ASSERT_TRUE(plugin->SetParentWnd(c.hostWindow ? host.WindowObject() : nullptr));
    Seen seen = PressLocalAddress(1);
    EXPECT_EQ(seen.menu.items, (std::vector<std::string>{"10.4.1.1", "10.4.2.1"}));
    EXPECT_EQ(seen.menu.ids, (std::vector<UINT>{32809, 32810}));
    EXPECT_EQ(seen.menu.owner, c.hostWindow ? host.Handle() : seen.sheet);
    EXPECT_EQ(seen.server, "10.4.2.1");
    EXPECT_EQ(seen.sent, "10.4.2.1");
  }
}

TEST_F(GorvanLocalAddress, OneAddressedAdapterGoesStraightIn) {
  Seen seen = PressLocalAddress(-1);
  EXPECT_EQ(seen.server, "10.1.1.5");
  EXPECT_EQ(seen.sent, "10.1.1.5");
}
