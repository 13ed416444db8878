/*
 * Wraps control messages in typed calls and gives the four control classes their run-time class
 * records.
 */
#include "classlib/controls.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CComboBox::GetLBText(int index, CString& text) const {
  // Emptied first, so an error or an empty item leaves no old text behind.
  text.Empty();
  int n = GetLBTextLen(index);
  if (n <= 0) return;
  char* buf = text.GetBuffer(n + 1);
  int got = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)));
  text.ReleaseBuffer(got > 0 ? got : 0);
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
  address = 0;
  return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
}

// Splits the packed address from the high byte down: 0xC0A80102 gives 192, 168, 1 and 2. The
// result is the number of fields that are filled in.
int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
  DWORD address = 0;
  int fields = GetAddress(address);
  f0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
  f1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
  f2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
  f3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
  return fields;
}
