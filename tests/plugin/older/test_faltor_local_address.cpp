// The local-address button of Faltor's serial-port page on this computer's real adapters. Each
// case runs in a network namespace built for it by faltor_local_address_netns.sh (ZENTA_NETNS_CASE
// names the case); without that the cases are skipped.
#include "FaltorSheetTest.h"
#include "resource.h"

using namespace plugintest;
using namespace faltortest;
namespace ui = uidriver;

namespace {

class FaltorLocalAddress : public FaltorSheetTest {
 protected:
  void SetUp() override {
    if (!InItsNetworkNamespace()) GTEST_SKIP() << "runs inside its network namespace only";
    FaltorSheetTest::SetUp();
  }

  struct Seen {
    std::string server;
    std::vector<std::string> menu;
    std::vector<UINT> ids;
  };

  // Presses the button; `choose` picks a menu item when a menu opens (-1: none expected).
  Seen Press(int choose) {
    Seen seen;
    RunSetting1([&] {
      HWND sheet = WaitForSheet();
      ui::SelectPage(sheet, kComPage);
      HWND page = ui::ActivePage(sheet);
      const LocalAddressMenu menu = PressLocalAddress(sheet, page, IDC_COM_LOCAL_IP, choose, "faltor-local-address-menu");
      seen.menu = menu.items;
      seen.ids = menu.ids;
      seen.server = ui::GetText(ui::Control(page, IDC_COM_SERVER));
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    return seen;
  }
};

}  // namespace

TEST_F(FaltorLocalAddress, NoAdapter) { EXPECT_EQ(Press(-1).server, "server.example"); }

TEST_F(FaltorLocalAddress, OneAdapterGoesStraightIntoTheServer) { EXPECT_EQ(Press(-1).server, "10.1.1.5"); }

// Of three adapters only the second has an address: it goes in directly, no menu.
TEST_F(FaltorLocalAddress, OnlyTheSecondHasAnAddress) { EXPECT_EQ(Press(-1).server, "10.2.2.2"); }

// "0.0.0.0", A and B: the menu lists A and B with the first two ids in listed order.
TEST_F(FaltorLocalAddress, ListedAddressesTakeTheIdsInOrder) {
  Seen seen = Press(1);
  EXPECT_EQ(seen.menu, (std::vector<std::string>{"10.3.3.3", "10.4.4.4"}));
  EXPECT_EQ(seen.ids, (std::vector<UINT>{32809, 32810}));
  EXPECT_EQ(seen.server, "10.4.4.4");
}

TEST_F(FaltorLocalAddress, ElevenAdaptersOfferTheFirstTen) {
  Seen seen = Press(9);
  ASSERT_EQ(seen.menu.size(), 10u);
  EXPECT_EQ(seen.menu[0], "10.9.1.1");
  EXPECT_EQ(seen.ids.back(), 32818u);
  EXPECT_EQ(seen.server, "10.9.10.1");
}
