/*
 * Passes each call straight to the Windows profile functions with the stored path. No file
 * contents are held here, so a read sees whatever the file contains at that moment.
 */
#include "defaults/IniFile.h"

#include <windows.h>

#include <vector>

namespace zenta {

BOOL CIniFile::WriteInt(const char* section, const char* key, int value) {
  if (m_path.IsEmpty()) return 0;
  CString text;
  text.Format("%d", value);
  return WritePrivateProfileStringA(section, key, text, m_path);
}

BOOL CIniFile::WriteString(const char* section, const char* key, const char* value) {
  if (m_path.IsEmpty()) return 0;
  return WritePrivateProfileStringA(section, key, value, m_path);
}

int CIniFile::GetInt(const char* section, const char* key, int defaultValue) {
  if (m_path.IsEmpty()) return 0;
  return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_path));
}

CString CIniFile::GetString(const char* section, const char* key, const char* defaultValue) {
  if (m_path.IsEmpty()) return CString();
  // Windows cuts a longer value to fit and still ends it with a NUL, so at most 4095 characters
  // come back.
  std::vector<char> buf(4096);
  GetPrivateProfileStringA(section, key, defaultValue ? defaultValue : "", buf.data(),
                           static_cast<DWORD>(buf.size()), m_path);
  return CString(buf.data());
}

}  // namespace zenta
