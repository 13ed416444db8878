// CVuIPAddressCtrl: the dialogs' IP address control with conversions through CVuSockAddr.
// The Get calls return the number of non-blank fields (0 to 4); blank fields read as 0.
#pragma once
#include <cstdint>

#include "classlib/controls.h"
#include "framework/vu_sock_addr.h"

class CVuIPAddressCtrl : public CIPAddressCtrl {
  DECLARE_DYNAMIC(CVuIPAddressCtrl)

 public:
  using CIPAddressCtrl::GetAddress;  // (DWORD&) in host order and the four fields

  // A text that is no address (empty, a host name, malformed) shows 0.0.0.0.
  void SetAddress(const char* dottedText);
  void SetAddress(const wchar_t* dottedText);
  // Unlike the base class's, this number is in network byte order.
  void SetAddress(const DWORD& networkOrderAddress);
  void SetAddress(const sockaddr_in& address);
  void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) { CIPAddressCtrl::SetAddress(f0, f1, f2, f3); }

  int GetAddress(CString& text) const;
  // The count does not tell whether the text fitted.
  int GetAddress(char* buffer, int size) const;
  int GetAddress(wchar_t* buffer, int size) const;
  int GetAddress(CVuSockAddr& address) const;

  // The address as a number with the first field in the top byte; false (nothing written) unless
  // all four fields are filled.
  bool GetFilledAddress(uint32_t& address) const;
  void SetAddressNumber(uint32_t address);
};
