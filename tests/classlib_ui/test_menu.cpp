// CMenu: a menu from the resources, its pop-up rebuilt, and TrackPopupMenu sending the chosen
// command to the owner window, whose message map routes the command range.
#include <gtest/gtest.h>

#include <atomic>

#include "classlib/classlib.h"
#include "test_resources.h"
#include "test_support.h"
#include "uidriver/uidriver.h"

namespace ui = uidriver;

namespace {
class CHostWnd : public CWnd {
 public:
  UINT m_command = 0;

 protected:
  void OnAddressCommand(UINT id) { m_command = id; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
  ON_COMMAND_RANGE(32771, 32818, &CHostWnd::OnAddressCommand)
END_MESSAGE_MAP()
}  // namespace

TEST(Menu, PopupFromResourcesSendsTheChosenCommandToItsOwner) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateEx(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 100), nullptr, 0));
  SetForegroundWindow(host);

  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_ADDRESS_MENU));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(nullptr, popup);
  EXPECT_EQ(2, popup->GetMenuItemCount());
  CString text;
  popup->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_STREQ("MENU1", text);
  while (popup->GetMenuItemCount() > 0) popup->RemoveMenu(0, MF_BYPOSITION);
  popup->AppendMenu(MF_STRING, IDM_FIRST, "10.0.0.1");
  popup->AppendMenu(MF_STRING, IDM_FIRST + 2, "10.0.0.3");  // positions without an address leave gaps

  std::vector<std::string> items;
  std::vector<UINT> ids;
  std::atomic<bool> chosen{false};
  ui::Script script([&] {
    // A pop-up menu closes when another program takes the activation; the test then shows it again.
    for (int attempt = 0; !chosen; ++attempt) {
      try {
        HWND m = ui::WaitForPopupMenu(2000);
        items = ui::MenuItems(m);
        ids = ui::MenuItemIds(m);
        ui::ChooseMenuItem(m, 1);
        chosen = true;
      } catch (const ui::Failure&) {
        if (attempt == 2) throw;
      }
    }
  });
  for (int attempt = 0; attempt < 3 && !host.m_command; ++attempt) {
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 50, 50, &host));
    PumpMessages(100);  // the command is posted to the owner
  }
  chosen = true;
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ((std::vector<std::string>{"10.0.0.1", "10.0.0.3"}), items);
  EXPECT_EQ((std::vector<UINT>{IDM_FIRST, IDM_FIRST + 2}), ids);
  EXPECT_EQ(static_cast<UINT>(IDM_FIRST + 2), host.m_command);
  host.DestroyWindow();
  EXPECT_EQ(nullptr, host.m_hWnd);
}
