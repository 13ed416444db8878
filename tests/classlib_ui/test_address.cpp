// CVuSockAddr and CVuIPAddressCtrl conversions on a real IP address control, and the counted
// Winsock start.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/vu_ip_address_ctrl.h"
#include "framework/winsock_session.h"
#include "uidriver/uidriver.h"

namespace {
// Gives each test its own Winsock reference and a live address control on a host window that is
// never shown. The control is a child of the host, so destroying the host destroys it too.
class AddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(VuWinsockStartup());
    ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
    ASSERT_TRUE(m_ip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &m_host, 1018));
  }
  void TearDown() override {
    m_host.DestroyWindow();
    VuWinsockCleanup();
  }
  // Writes one of the four number fields directly, counted from the left. Child windows are listed
  // in z-order, which need not be their order on screen, so they are sorted by left edge first.
  void SetField(int field, const char* text) {
    std::vector<HWND> edits;
    for (HWND c = GetWindow(m_ip, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) edits.push_back(c);
    std::sort(edits.begin(), edits.end(),
              [](HWND a, HWND b) { return uidriver::WindowRect(a).left < uidriver::WindowRect(b).left; });
    ASSERT_EQ(4u, edits.size());
    SetWindowTextA(edits[static_cast<size_t>(field)], text);
  }
  CWnd m_host;
  CVuIPAddressCtrl m_ip;
};
}  // namespace

TEST_F(AddressTest, TextThatIsNoAddressShowsZeros) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"", "0.0.0.0"}, {"localhost", "0.0.0.0"}, {"10.1.1.1.1", "0.0.0.0"}, {"10.1.1.10", "10.1.1.10"},
               {"300.1.1.1", "0.0.0.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_ip.SetAddress(c.text);
    CString shown;
    m_ip.GetAddress(shown);
    EXPECT_STREQ(c.shown, shown);
    wchar_t wide[20];
    // Besides testing the wide overloads, this leaves a non-zero address behind, so the next case
    // cannot pass on zeros left from the round before.
    m_ip.SetAddress(L"192.168.0.1");
    m_ip.GetAddress(wide, 20);
    EXPECT_STREQ(L"192.168.0.1", wide);
  }
}

TEST_F(AddressTest, BlankFieldsReadAsZeroAndAreNotCounted) {
  m_ip.ClearAddress();
  CString text;
  EXPECT_EQ(0, m_ip.GetAddress(text));
  EXPECT_STREQ("0.0.0.0", text);
  m_ip.SetAddress(10, 1, 1, 10);
  SetField(2, "");
  EXPECT_EQ(3, m_ip.GetAddress(text));
  EXPECT_STREQ("10.1.0.10", text);
  CVuSockAddr sa;
  EXPECT_EQ(3, m_ip.GetAddress(sa));
  EXPECT_EQ(0x0A01000Au, sa.GetAddressHostOrder());
}

TEST_F(AddressTest, CharBufferGetsTheTextOnlyWhenItFits) {
  m_ip.SetAddress("255.255.255.255");
  // The text has 15 characters, so 16 bytes is the smallest buffer that also holds the terminator.
  char fits[16];
  memset(fits, 'x', sizeof fits);
  EXPECT_EQ(4, m_ip.GetAddress(fits, 16));
  EXPECT_STREQ("255.255.255.255", fits);
  char small[15];
  memset(small, 'x', sizeof small);
  // The result is the number of filled fields, not a sign that text was written: it is 4 although
  // the buffer stays untouched.
  EXPECT_EQ(4, m_ip.GetAddress(small, 15));
  EXPECT_EQ(std::string(15, 'x'), std::string(small, 15));
}

TEST_F(AddressTest, NumbersAndStructuresInBothByteOrders) {
  const DWORD network = htonl(0xC0A80102);
  // The DWORD overloads differ in byte order: SetAddress takes network order, GetAddress gives
  // host order.
  m_ip.SetAddress(network);
  DWORD host = 0;
  EXPECT_EQ(4, m_ip.GetAddress(host));
  EXPECT_EQ(0xC0A80102u, host);
  CVuSockAddr sa(0x0A000001u, 0);
  sockaddr_in in;
  sa.GetSockAddrIn(in);
  m_ip.SetAddress(in);
  CString text;
  m_ip.GetAddress(text);
  EXPECT_STREQ("10.0.0.1", text);
}

TEST(SockAddr, ConversionsAndTheCachedText) {
  ASSERT_TRUE(VuWinsockStartup());
  // A failed conversion leaves family and address 0 but still stores the port, in network order.
  CVuSockAddr bad("not an address", 80);
  EXPECT_EQ(0, bad.sin_family);
  EXPECT_EQ(0u, bad.GetAddressHostOrder());
  EXPECT_EQ(htons(80), bad.sin_port);
  CVuSockAddr good("10.2.3.4", 0);
  EXPECT_EQ(AF_INET, good.sin_family);
  EXPECT_EQ(0x0A020304u, good.GetAddressHostOrder());
  const char* cached = good.FormatAddress();
  ASSERT_NE(nullptr, cached);
  EXPECT_STREQ("10.2.3.4", cached);
  good.SetAddressText(cached);  // its own cached text: nothing changes
  EXPECT_EQ(0x0A020304u, good.GetAddressHostOrder());
  good.SetAddressText("10.9.9.9");
  EXPECT_EQ(0x0A090909u, good.GetAddressHostOrder());
  CString text;
  EXPECT_EQ(1, good.SetAddressHostOrder(0x7F000001u).GetAddressText(text));
  EXPECT_STREQ("127.0.0.1", text);
  // The typed pointer selects the char overload, which returns 0 for a null buffer.
  char* nothing = nullptr;
  EXPECT_EQ(0, good.GetAddressText(nothing, 20));
  VuWinsockCleanup();
}

TEST(Winsock, StartupIsCountedAndCleanupNeverGoesBelowZero) {
  // Counts are compared with the value found at the start. From 0 they run 1, 2, 1, 0, and the
  // extra cleanup leaves 0.
  const int before = VuWinsockReferences();
  ASSERT_TRUE(VuWinsockStartup());
  ASSERT_TRUE(VuWinsockStartup());
  EXPECT_EQ(before + 2, VuWinsockReferences());
  VuWinsockCleanup();
  VuWinsockCleanup();
  VuWinsockCleanup();  // one too many: ignored
  EXPECT_EQ(before, VuWinsockReferences());
}
