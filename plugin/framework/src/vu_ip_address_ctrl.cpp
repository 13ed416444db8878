/*
 * Moves addresses between the IP control, which holds a host-order number, and texts, socket
 * structures and plain numbers. Texts pass through a temporary CVuSockAddr in both directions, so
 * Winsock must have been started for them. The GetAddress overloads return the control's count of
 * filled fields, not whether the text was written.
 */
#include "framework/vu_ip_address_ctrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CVuIPAddressCtrl, CIPAddressCtrl)

void CVuIPAddressCtrl::SetAddress(const char* dottedText) {
  CVuSockAddr address(dottedText, 0);
  CIPAddressCtrl::SetAddress(address.GetAddressHostOrder());
}

void CVuIPAddressCtrl::SetAddress(const wchar_t* dottedText) {
  const wchar_t* text = dottedText ? dottedText : L"";
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::vector<char> narrow(static_cast<size_t>(n > 0 ? n : 1), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  SetAddress(narrow.data());
}

void CVuIPAddressCtrl::SetAddress(const DWORD& networkOrderAddress) {
  CIPAddressCtrl::SetAddress(static_cast<DWORD>(ntohl(networkOrderAddress)));
}

void CVuIPAddressCtrl::SetAddress(const sockaddr_in& address) {
  CIPAddressCtrl::SetAddress(static_cast<DWORD>(ntohl(address.sin_addr.s_addr)));
}

int CVuIPAddressCtrl::GetAddress(CString& text) const {
  DWORD value = 0;
  int fields = CIPAddressCtrl::GetAddress(value);
  CVuSockAddr(value, 0).GetAddressText(text);
  return fields;
}

int CVuIPAddressCtrl::GetAddress(char* buffer, int size) const {
  DWORD value = 0;
  int fields = CIPAddressCtrl::GetAddress(value);
  // A negative size becomes 0, which GetAddressText refuses; cast directly, it would pass for a
  // huge buffer.
  CVuSockAddr(value, 0).GetAddressText(buffer, size > 0 ? static_cast<unsigned>(size) : 0u);
  return fields;
}

int CVuIPAddressCtrl::GetAddress(wchar_t* buffer, int size) const {
  DWORD value = 0;
  int fields = CIPAddressCtrl::GetAddress(value);
  CVuSockAddr(value, 0).GetAddressText(buffer, size > 0 ? static_cast<unsigned>(size) : 0u);
  return fields;
}

int CVuIPAddressCtrl::GetAddress(CVuSockAddr& address) const {
  DWORD value = 0;
  int fields = CIPAddressCtrl::GetAddress(value);
  address.SetAddressHostOrder(value);
  return fields;
}

bool CVuIPAddressCtrl::GetFilledAddress(uint32_t& address) const {
  BYTE f[4] = {};
  // With a blank field the caller's number stays untouched, so a half-typed address is not taken
  // for one with zeros.
  if (CIPAddressCtrl::GetAddress(f[0], f[1], f[2], f[3]) != 4) return false;
  address = (uint32_t{f[0]} << 24) | (uint32_t{f[1]} << 16) | (uint32_t{f[2]} << 8) | f[3];
  return true;
}

void CVuIPAddressCtrl::SetAddressNumber(uint32_t a) {
  SetAddress(static_cast<BYTE>(a >> 24), static_cast<BYTE>(a >> 16), static_cast<BYTE>(a >> 8), static_cast<BYTE>(a));
}
