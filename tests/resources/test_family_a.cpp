// The second-generation plug-ins' resources, checked under Wine the way the plug-ins use them:
// templates found whatever the UI language, every control of the right kind and state, the combo
// lists from the initialisation data, the strings in both languages, the menu; and every dialog
// created for real, with nothing overlapping or cut off in the dialog font of this session.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "dialog_template_tests.h"
#include "family_a_expected.h"
#include "resource.h"

using namespace family_a;

namespace {

HMODULE ChecksDll() {
  static HMODULE m = LoadResourceDll(L"familyA_checks.dll");
  return m;
}
HMODULE NoChecksDll() {
  static HMODULE m = LoadResourceDll(L"familyA_nochecks.dll");
  return m;
}
HMODULE Build(bool serverCheckBoxes) { return serverCheckBoxes ? ChecksDll() : NoChecksDll(); }

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const DialogSpec& d : Dialogs(true)) cases.push_back({d, &ChecksDll});
  for (const DialogSpec& d : Dialogs(false))
    if (d.id == IDD_SETTING_COM1) cases.push_back({d, &NoChecksDll});  // the only template that differs
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FamilyA, DialogTemplate, testing::ValuesIn(AllCases()), CaseName);

TEST(FamilyAStrings, EveryStringInEnglishAndChinese) {
  HMODULE module = Build(true);
  ASSERT_NE(module, nullptr);
  for (const StringSpec& s : Strings()) {
    EXPECT_EQ(Utf8(StringFromBlock(module, s.id, kEnglish)), s.english) << s.id;
    EXPECT_EQ(Utf8(StringFromBlock(module, s.id, kChinese)), s.chinese) << s.id;
  }
}

TEST(FamilyAStrings, LoadStringFollowsTheSessionLanguage) {
  HMODULE module = Build(true);
  ASSERT_NE(module, nullptr);
  const bool chinese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
  for (const StringSpec& s : Strings()) {
    wchar_t text[256] = {};
    ASSERT_GT(LoadStringW(module, s.id, text, 256), 0) << s.id;
    EXPECT_EQ(Utf8(text), chinese ? s.chinese : s.english) << s.id;
  }
}

TEST(FamilyAMenu, LocalAddressMenuHasItsPopupAndTenItems) {
  HMODULE module = Build(true);
  ASSERT_NE(module, nullptr);
  ExpectLocalAddressMenu(module, IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, LOCAL_IP_MENU_ITEMS);
  EXPECT_GE(ID_LOCAL_IP_LAST - ID_LOCAL_IP_FIRST + 1, LOCAL_IP_MENU_ITEMS);
}

}  // namespace
