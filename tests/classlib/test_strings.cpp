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

// "乗" is 81 5C in code page 936: its second byte is the byte of the backslash. The Chinese run has that
// code page; in the others the two bytes are two characters.
TEST(CString, SearchesSkipTheTrailBytesOfTheSystemCodePage) {
  if (GetACP() != 936) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  const CString path("C:\\\x81\x5C\\host\x81\x5C.exe");  // C:\乗\host乗.exe
  EXPECT_EQ(path.ReverseFind('\\'), 5);
  EXPECT_EQ(path.Left(path.ReverseFind('\\') + 1), "C:\\\x81\x5C\\");
  EXPECT_EQ(path.Find('\\'), 2);
  EXPECT_EQ(path.Find('\\', 3), 5);
  EXPECT_EQ(path.Find('\\', 6), -1);
  EXPECT_EQ(path.Find("\\."), -1) << "the \\ before the dot is half of a character";
  EXPECT_EQ(path.Find("\\h"), 5);
  EXPECT_EQ(path.Find(".exe"), 12);
  EXPECT_EQ(CString("\x81\x5C").ReverseFind('\\'), -1);
  EXPECT_EQ(CString("a\x81").ReverseFind('\x81'), 1) << "a lead byte at the end stands alone";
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
