// CVuSockAddr: one IPv4 socket address (it begins with a sockaddr_in, so it can go to the
// Winsock calls directly) with conversions to and from dotted text and 32-bit numbers.
// Conversions use Winsock: start it first (winsock_session.h).
#pragma once
#include <winsock2.h>
#include <windows.h>

#include "classlib/strings.h"

class CVuSockAddr : public sockaddr_in {
 public:
  // Family AF_INET, port 0, address 0.
  CVuSockAddr();
  // A text that does not convert leaves family and address 0.
  CVuSockAddr(const char* dottedText, int port);
  CVuSockAddr(DWORD hostOrderAddress, int port);
  virtual ~CVuSockAddr();
  CVuSockAddr(const CVuSockAddr&) = delete;
  CVuSockAddr& operator=(const CVuSockAddr&) = delete;

  // 0 when the family is not AF_INET.
  DWORD GetAddressHostOrder() const;
  CVuSockAddr& SetAddressText(const char* dottedText);
  CVuSockAddr& SetAddressHostOrder(const DWORD& hostOrderAddress);
  sockaddr_in* GetSockAddr() { return this; }
  void GetSockAddrIn(sockaddr_in& out) const;

  // The cached text of the address (port 0: the dotted address), NULL when it cannot be formatted.
  const char* FormatAddress();
  // 1 on success; 0 leaves the string empty.
  int GetAddressText(CString& text);
  // 0 (buffer untouched) when formatting fails, the buffer is NULL or too small; else the buffer
  // is zero-filled and gets the text.
  int GetAddressText(char* buffer, unsigned size);
  int GetAddressText(wchar_t* buffer, unsigned size);
  void FreeCachedText();

 private:
  char* m_cachedText = nullptr;
};
