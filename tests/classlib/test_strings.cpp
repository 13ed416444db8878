/*
 * Checks CString formatting and slicing, placeholder replacement and the run-time class test of
 * CObject. The string cases compare results with literals; the class cases ask a two-level chain
 * below CObject from both ends.
 */
#include <gtest/gtest.h>

#include "classlib/object.h"
#include "classlib/strings.h"

TEST(CString, FormatAndSlices) {
  CString s;
  s.Format("%04X.ini", 0x1A);
  EXPECT_EQ(s, "001A.ini");
  // Width 4 is a minimum: five digits are not cut.
  s.Format("%04X", 0x12345);
  EXPECT_EQ(s, "12345");
  CString path("C:\\host\\bin\\prog.exe");
  EXPECT_EQ(path.Left(path.ReverseFind('\\') + 1), "C:\\host\\bin\\");
  EXPECT_EQ(path.Mid(3, 4), "host");
  EXPECT_EQ(path.Right(3), "exe");
  // A start past the end gives an empty string.
  EXPECT_EQ(CString("abc").Mid(5), "");
}

TEST(CString, PlaceholderPrompt) {
  EXPECT_EQ(AfxFormatPlaceholders("Enter an integer between %1 and %2.", "0", "65535"),
            "Enter an integer between 0 and 65535.");
}

namespace {
class Base : public CObject {
  DECLARE_DYNAMIC(Base)
};
class Derived : public Base {
  DECLARE_DYNAMIC(Derived)
};
IMPLEMENT_DYNAMIC(Base, CObject)
IMPLEMENT_DYNAMIC(Derived, Base)
}  // namespace

TEST(CObject, IsKindOfFollowsTheClassChain) {
  Derived d;
  Base b;
  EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(Base)));
  EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(b.IsKindOf(RUNTIME_CLASS(Derived)));
}
