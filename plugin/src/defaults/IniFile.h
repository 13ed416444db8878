// Profile-file access by section and key; with no file name set nothing is read or written.
#pragma once
#include "classlib/strings.h"

namespace zenta {

class CIniFile {
 public:
  CIniFile() = default;
  virtual ~CIniFile() = default;

  void SetFileName(const char* path) { m_path = path; }
  const CString& FileName() const { return m_path; }

  BOOL WriteInt(const char* section, const char* key, int value);
  BOOL WriteString(const char* section, const char* key, const char* value);
  // 0 (not the default) when no file name is set.
  int GetInt(const char* section, const char* key, int defaultValue);
  // A NULL default means the empty text.
  CString GetString(const char* section, const char* key, const char* defaultValue);

 private:
  CString m_path;
};

}  // namespace zenta
