// A program linked against Nimbrel's import library, as the installer is, binds the decorated
// export names through nimbrel.h.
#include <gtest/gtest.h>

#include "nimbrel.h"

TEST(ImportBinding, DecoratedNamesResolveAtLoadTime) {
  EXPECT_EQ(GetMaxComNum(), 255);
  EXPECT_EQ(GetManageComNumber(), 0);
  EXPECT_EQ(IsComNumUsed(0), 0);
  EXPECT_EQ(ChangeComNumber(7, 7), 0u);
  unsigned char table[254];
  EXPECT_EQ(GetComInfo(table, 254), 0);
  HMODULE nimbrel = GetModuleHandleA("Nimbrel.dll");
  ASSERT_NE(nimbrel, nullptr) << "bound at load time";
  EXPECT_NE(GetProcAddress(nimbrel, "?GetComInfo@@YAHPAEH@Z"), nullptr);
  EXPECT_EQ(GetProcAddress(nimbrel, "GetComInfo"), nullptr) << "only the decorated names are exported";
}
