// CString: a narrow string in the system code page, with the members the plug-ins use.
#pragma once
#include <windows.h>
#include <string>

// Wraps a std::string whose length and indexes count bytes, so a double-byte character of the code
// page counts as two. Null pointers given to the inline constructors, assignment, concatenation
// and comparisons act as empty text. Win32 calls write straight into the string between GetBuffer
// and ReleaseBuffer, and the second call must come before the text is used again.
class CString {
 public:
  CString() = default;
  CString(const char* s) : m_s(s ? s : "") {}
  // Takes exactly n bytes without looking for a terminator, so s must have that many readable; a
  // negative n gives an empty string.
  CString(const char* s, int n) : m_s(s ? std::string(s, n > 0 ? n : 0) : std::string()) {}
  CString(char ch, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, ch) {}
  CString(const std::string& s) : m_s(s) {}

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  // at() throws std::out_of_range for a bad index; a negative i turns into a huge size_t and
  // throws too.
  char GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
  operator const char*() const { return m_s.c_str(); }
  const char* GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }

  CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
  CString& operator+=(const CString& o) { m_s += o.m_s; return *this; }
  CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
  CString& operator+=(char c) { m_s += c; return *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

  // lstrcmpA orders by the user's locale while operator< orders by byte value, so a list sorted
  // with one must not be searched with the other.
  int Compare(const char* s) const { return lstrcmpA(m_s.c_str(), s ? s : ""); }
  int CompareNoCase(const char* s) const { return lstrcmpiA(m_s.c_str(), s ? s : ""); }
  int Find(char c, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char c) const;
  CString Left(int n) const;
  CString Right(int n) const;
  CString Mid(int first) const;
  CString Mid(int first, int n) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim() { TrimRight(); return TrimLeft(); }

  void Format(const char* fmt, ...);
  void FormatV(const char* fmt, va_list args);
  // Loads a string resource of the current module state's resource handle.
  bool LoadString(UINT id);

  // Direct buffer access for Win32 calls that fill a char array.
  char* GetBuffer(int minLength);
  // Callers that read control text pass the count the system reported, or 0 after a failed read.
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string m_s;
};

// Formats a resource string of the form "... %1 ... %2 ..." (used by the data-exchange prompts).
CString AfxFormatPlaceholders(const char* pattern, const char* arg1, const char* arg2 = nullptr);
