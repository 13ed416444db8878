// The Gorvan plug-in's resources (Chinese only), through the shared dialog checks, and its
// strings and local-address menu.
#include <gtest/gtest.h>
#include <windows.h>

#include "dialog_template_tests.h"
#include "family_d_expected.h"
#include "resource.h"

using namespace family_a;

namespace {

HMODULE FamilyDDll() {
  static HMODULE m = LoadResourceDll(L"familyD_resources.dll");
  return m;
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const DialogSpec& d : family_d::Dialogs()) cases.push_back({d, &FamilyDDll});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FamilyD, DialogTemplate, testing::ValuesIn(AllCases()), CaseName);

TEST(FamilyDStrings, EveryStringIsChineseAndNoOtherLanguageIsStored) {
  HMODULE module = FamilyDDll();
  ASSERT_NE(module, nullptr);
  for (const family_d::StringSpec& s : family_d::Strings()) {
    EXPECT_EQ(Utf8(StringFromBlock(module, s.id, kChinese)), s.chinese) << s.id;
    EXPECT_EQ(Utf8(StringFromBlock(module, s.id, kEnglish)), "<no block>") << s.id;
    // Whatever the session's language, LoadString finds the Chinese text.
    wchar_t text[256] = {};
    ASSERT_GT(LoadStringW(module, s.id, text, 256), 0) << s.id;
    EXPECT_EQ(Utf8(text), s.chinese) << s.id;
  }
  // Numbers between the listed ones hold nothing (the other families' 208 and 212 are not here).
  for (int id : {159, 204, 208, 212, 213}) {
    wchar_t text[64] = {};
    EXPECT_EQ(LoadStringW(module, id, text, 64), 0) << id;
  }
}

TEST(FamilyDMenu, LocalAddressMenuHasItsPopupWithTenPlaceholders) {
  HMODULE module = FamilyDDll();
  ASSERT_NE(module, nullptr);
  ExpectLocalAddressMenu(module, IDR_LOCAL_IP_MENU, 32809, 10);
  EXPECT_EQ(ID_LOCAL_IP_FIRST, 32809);
  EXPECT_EQ(ID_LOCAL_IP_LAST, 32818);
}

}  // namespace
