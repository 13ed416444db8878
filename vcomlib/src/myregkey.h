// A small owner of one registry key handle.
#pragma once
#include <windows.h>

#include "handle_owners.h"

class CMyRegKey {
 public:
  CMyRegKey() = default;
  virtual ~CMyRegKey() = default;

  // Opens `subKey` below `parent` (default access); a null sub-key adopts `parent`.
  LONG Open(HKEY parent, const char* subKey);
  // Opens with the given access rights.
  LONG Open(HKEY parent, const char* subKey, REGSAM access);
  void Close();
  // Reads the value's data unchanged; the type is discarded.
  LONG QueryValue(const char* name, void* buffer, DWORD* size);
  // Reads a text value into `buffer` of `size` bytes, always NUL-terminated.
  LONG QueryText(const char* name, char* buffer, DWORD size);
  // -1 when the key is not open.
  LONG DeleteValue(const char* name);

  HKEY Handle() const { return m_key.Get(); }

 private:
  CMyRegKey(const CMyRegKey&);
  CMyRegKey& operator=(const CMyRegKey&);
  OwnedKey m_key;
};

// Reads a text value of an open key into `buffer` of `size` bytes: at most size - 1 bytes are
// read, so the text is always terminated.
LONG QueryRegText(HKEY key, const char* name, char* buffer, DWORD size);
