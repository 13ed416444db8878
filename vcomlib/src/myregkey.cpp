/*
 * Wraps registry calls around one owned key handle: an open fills it, and the reads and deletions
 * then work on it. QueryText shares its code with the free function QueryRegText.
 */
#include "myregkey.h"

LONG CMyRegKey::Open(HKEY parent, const char* subKey) {
  if (!subKey) {
    // The given handle itself is stored, not a duplicate.
    m_key.Reset(parent);
    return ERROR_SUCCESS;
  }
  LONG rc = RegOpenKeyA(parent, subKey, m_key.Receive());
  if (rc != ERROR_SUCCESS) m_key.Release();  // a failed open leaves nothing to close
  return rc;
}

LONG CMyRegKey::Open(HKEY parent, const char* subKey, REGSAM access) {
  LONG rc = RegOpenKeyExA(parent, subKey, 0, access, m_key.Receive());
  if (rc != ERROR_SUCCESS) m_key.Release();
  return rc;
}

void CMyRegKey::Close() { m_key.Reset(); }

LONG CMyRegKey::QueryValue(const char* name, void* buffer, DWORD* size) {
  return RegQueryValueExA(m_key.Get(), name, NULL, NULL, (BYTE*)buffer, size);
}

LONG CMyRegKey::QueryText(const char* name, char* buffer, DWORD size) {
  return QueryRegText(m_key.Get(), name, buffer, size);
}

LONG CMyRegKey::DeleteValue(const char* name) {
  if (!m_key) return -1;
  return RegDeleteValueA(m_key.Get(), name);
}

LONG QueryRegText(HKEY key, const char* name, char* buffer, DWORD size) {
  if (!buffer || size == 0) return ERROR_INVALID_PARAMETER;
  ZeroMemory(buffer, size);
  // With a size of 8 at most 7 bytes arrive and the eighth stays 0; a longer value returns
  // ERROR_MORE_DATA.
  DWORD room = size - 1;
  return RegQueryValueExA(key, name, NULL, NULL, (BYTE*)buffer, &room);
}
