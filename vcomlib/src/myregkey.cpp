#include "myregkey.h"

LONG CMyRegKey::Open(HKEY parent, const char* subKey) {
  Close();
  if (!subKey) {
    m_hKey = parent;
    return ERROR_SUCCESS;
  }
  LONG rc = RegOpenKeyA(parent, subKey, &m_hKey);
  if (rc != ERROR_SUCCESS) m_hKey = NULL;
  return rc;
}

LONG CMyRegKey::Open(HKEY parent, const char* subKey, REGSAM access) {
  Close();
  LONG rc = RegOpenKeyExA(parent, subKey, 0, access, &m_hKey);
  if (rc != ERROR_SUCCESS) m_hKey = NULL;
  return rc;
}

void CMyRegKey::Close() {
  if (m_hKey) RegCloseKey(m_hKey);
  m_hKey = NULL;
}

LONG CMyRegKey::QueryValue(const char* name, void* buffer, DWORD* size) {
  return RegQueryValueExA(m_hKey, name, NULL, NULL, (BYTE*)buffer, size);
}

LONG CMyRegKey::QueryText(const char* name, char* buffer, DWORD size) {
  return QueryRegText(m_hKey, name, buffer, size);
}

LONG CMyRegKey::DeleteValue(const char* name) {
  if (!m_hKey) return -1;
  return RegDeleteValueA(m_hKey, name);
}

LONG QueryRegText(HKEY key, const char* name, char* buffer, DWORD size) {
  if (!buffer || size == 0) return ERROR_INVALID_PARAMETER;
  ZeroMemory(buffer, size);
  DWORD room = size - 1;
  return RegQueryValueExA(key, name, NULL, NULL, (BYTE*)buffer, &room);
}
