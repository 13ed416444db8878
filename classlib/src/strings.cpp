/*
 * Implements a byte string in the system code page on top of std::string. Positions and lengths
 * are bytes, though the searches step by whole characters. Left, Right and Mid clamp out-of-range
 * arguments and return new strings, while trimming, case changes and formatting alter the object
 * itself. GetBuffer lends out the storage for direct writing and must be followed by
 * ReleaseBuffer, which sets the real length.
 */
#include "classlib/strings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "classlib/module.h"

namespace {
// Byte offset of the character that follows the one at `i` (a lead byte of the system code page
// and its trail byte are one character).
size_t NextCharacter(const std::string& s, size_t i) {
  return i + (::IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size() ? 2 : 1);
}
}  // namespace

// The searches go character by character, so a trail byte that equals the byte sought (0x5C "\"
// in code page 936) is never taken for it. `start` is a byte offset, as every position here.
int CString::Find(char c, int start) const {
  if (start < 0) start = 0;
  for (size_t i = 0; i < m_s.size(); i = NextCharacter(m_s, i))
    if (i >= static_cast<size_t>(start) && m_s[i] == c) return static_cast<int>(i);
  return -1;
}

int CString::Find(const char* sub, int start) const {
  if (start < 0) start = 0;
  const std::string needle = sub ? sub : "";
  // The end position is tried too, so an empty `sub` is found there: Find("", 3) on "abc" gives 3,
  // while a start of 4 gives -1.
  for (size_t i = 0; i <= m_s.size(); i = NextCharacter(m_s, i)) {
    if (i >= static_cast<size_t>(start) && m_s.compare(i, needle.size(), needle) == 0) return static_cast<int>(i);
    if (i == m_s.size()) break;
  }
  return -1;
}

int CString::ReverseFind(char c) const {
  int found = -1;
  // Scans forward and keeps the last match, because going backwards a trail byte cannot be told
  // from a single byte.
  for (size_t i = 0; i < m_s.size(); i = NextCharacter(m_s, i))
    if (m_s[i] == c) found = static_cast<int>(i);
  return found;
}

CString CString::Left(int n) const {
  if (n <= 0) return CString();
  return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
  if (n <= 0) return CString();
  if (n >= GetLength()) return *this;
  return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

// Relies on substr stopping at the end: Mid(2) on "abcde" asks for 5 bytes and gets "cde".
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int n) const {
  if (first < 0) first = 0;
  if (first >= GetLength() || n <= 0) return CString();
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

CString& CString::MakeUpper() {
  if (!m_s.empty()) CharUpperBuffA(&m_s[0], static_cast<DWORD>(m_s.size()));
  return *this;
}

CString& CString::MakeLower() {
  if (!m_s.empty()) CharLowerBuffA(&m_s[0], static_cast<DWORD>(m_s.size()));
  return *this;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && (m_s[i] == ' ' || m_s[i] == '\t' || m_s[i] == '\r' || m_s[i] == '\n')) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && (m_s[n - 1] == ' ' || m_s[n - 1] == '\t' || m_s[n - 1] == '\r' || m_s[n - 1] == '\n')) --n;
  m_s.resize(n);
  return *this;
}

void CString::FormatV(const char* fmt, va_list args) {
  // The first pass only measures and uses up its argument list, so it works on a copy. The text is
  // built aside, so an argument may point into this string.
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n < 0) { m_s.clear(); return; }
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  vsnprintf(buf.data(), buf.size(), fmt, args);
  m_s.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

bool CString::LoadString(UINT id) {
  // LoadStringA truncates silently, so grow until the text fits.
  HINSTANCE res = AfxGetResourceHandle();
  for (int size = 256; size <= 65536; size *= 4) {
    std::vector<char> buf(static_cast<size_t>(size));
    int n = ::LoadStringA(res, id, buf.data(), size);
    if (n <= 0) { m_s.clear(); return false; }
    // A result of size - 1 may be a cut text: 255 bytes in the 256 buffer lead to another try with
    // 1024.
    if (n < size - 1) { m_s.assign(buf.data(), static_cast<size_t>(n)); return true; }
  }
  return false;
}

char* CString::GetBuffer(int minLength) {
  if (minLength < GetLength()) minLength = GetLength();
  // One extra byte leaves room for a terminator; until ReleaseBuffer it counts as part of the
  // string.
  m_s.resize(static_cast<size_t>(minLength) + 1, '\0');
  return &m_s[0];
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    size_t z = m_s.find('\0');
    newLength = static_cast<int>(z == std::string::npos ? m_s.size() : z);
  }
  m_s.resize(static_cast<size_t>(newLength));
}

CString AfxFormatPlaceholders(const char* pattern, const char* arg1, const char* arg2) {
  std::string out;
  // Inserted text is not scanned again, so a "%2" inside `arg1` stays as it is; a null argument
  // inserts nothing.
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      const char* a = p[1] == '1' ? arg1 : arg2;
      out += a ? a : "";
      ++p;
    } else {
      out += *p;
    }
  }
  return CString(out);
}
