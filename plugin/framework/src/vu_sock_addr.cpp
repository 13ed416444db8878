/*
 * Holds an IPv4 address in network order inside the inherited sockaddr_in and converts it to and
 * from text through Winsock. FormatAddress builds the text in a heap buffer owned by the object,
 * and both GetAddressText forms copy from it. The setters drop that buffer, so a text never
 * outlives the address it was made from through them.
 */
#include "framework/vu_sock_addr.h"

#include <cstring>

CVuSockAddr::CVuSockAddr() {
  // Only the sockaddr_in part is cleared: the object also holds a virtual table pointer and
  // m_cachedText, which a memset of the whole object would overwrite.
  memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
  sin_family = AF_INET;
}

CVuSockAddr::CVuSockAddr(const char* dottedText, int port) {
  memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
  INT length = sizeof(sockaddr_in);
  // A text that does not convert leaves the cleared structure (family 0, address 0).
  if (WSAStringToAddressA(const_cast<char*>(dottedText ? dottedText : ""), AF_INET, nullptr,
                          reinterpret_cast<sockaddr*>(static_cast<sockaddr_in*>(this)), &length) != 0)
    memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
  // Set last, because both the conversion and the clearing after a failure overwrite the port.
  sin_port = htons(static_cast<u_short>(port));
}

CVuSockAddr::CVuSockAddr(DWORD hostOrderAddress, int port) {
  memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
  sin_family = AF_INET;
  sin_port = htons(static_cast<u_short>(port));
  sin_addr.s_addr = htonl(hostOrderAddress);
}

CVuSockAddr::~CVuSockAddr() { FreeCachedText(); }

DWORD CVuSockAddr::GetAddressHostOrder() const { return sin_family == AF_INET ? ntohl(sin_addr.s_addr) : 0; }

CVuSockAddr& CVuSockAddr::SetAddressText(const char* dottedText) {
  // A caller may hand back the pointer it got from FormatAddress. Freeing the cache first would
  // destroy the text before it is converted.
  if (dottedText && dottedText == m_cachedText) return *this;
  FreeCachedText();
  sockaddr_in converted = {};
  INT length = sizeof converted;
  // The conversion rewrites the whole structure, port included; a failure leaves address 0.
  if (WSAStringToAddressA(const_cast<char*>(dottedText ? dottedText : ""), AF_INET, nullptr,
                          reinterpret_cast<sockaddr*>(&converted), &length) == 0) {
    sin_family = converted.sin_family;
    sin_addr = converted.sin_addr;
    sin_port = converted.sin_port;
  } else {
    // Family and port keep their former values here.
    sin_addr.s_addr = 0;
  }
  return *this;
}

CVuSockAddr& CVuSockAddr::SetAddressHostOrder(const DWORD& hostOrderAddress) {
  FreeCachedText();
  // Family and port are not touched, so an object whose family is 0 still reports address 0 from
  // GetAddressHostOrder.
  sin_addr.s_addr = htonl(hostOrderAddress);
  return *this;
}

void CVuSockAddr::GetSockAddrIn(sockaddr_in& out) const { memcpy(&out, static_cast<const sockaddr_in*>(this), sizeof out); }

// The returned pointer belongs to the object and lasts until the next formatting, a setter that
// changes the address, FreeCachedText or destruction.
const char* CVuSockAddr::FormatAddress() {
  FreeCachedText();
  const DWORD kTextSize = 20;
  m_cachedText = new char[kTextSize]();
  DWORD size = kTextSize;
  sockaddr_in copy;
  GetSockAddrIn(copy);
  if (WSAAddressToStringA(reinterpret_cast<sockaddr*>(&copy), sizeof copy, nullptr, m_cachedText, &size) != 0) {
    FreeCachedText();
    return nullptr;
  }
  return m_cachedText;
}

int CVuSockAddr::GetAddressText(CString& text) {
  text.Empty();
  const char* formatted = FormatAddress();
  if (!formatted) return 0;
  text = formatted;
  return 1;
}

int CVuSockAddr::GetAddressText(char* buffer, unsigned size) {
  const char* formatted = FormatAddress();
  if (!formatted || !buffer || size < strlen(formatted) + 1) return 0;
  // The zero fill also supplies the terminating NUL, which the copy below leaves out.
  memset(buffer, 0, size);
  memcpy(buffer, formatted, strlen(formatted));
  return 1;
}

int CVuSockAddr::GetAddressText(wchar_t* buffer, unsigned size) {
  const char* formatted = FormatAddress();
  if (!formatted || !buffer || size < strlen(formatted) + 1) return 0;
  // Here size counts characters, not bytes, hence the multiplication.
  memset(buffer, 0, size * sizeof(wchar_t));
  MultiByteToWideChar(CP_THREAD_ACP, 0, formatted, -1, buffer, static_cast<int>(size));
  return 1;
}

void CVuSockAddr::FreeCachedText() {
  delete[] m_cachedText;
  // Resetting the pointer lets this run repeatedly, as the setters, FormatAddress and the
  // destructor do, without deleting twice.
  m_cachedText = nullptr;
}
