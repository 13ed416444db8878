/*
 * Accepts a style by checking that its file opens for reading, then records its path and scheme in
 * one manager shared by the process; the file's contents are not read.
 */
#include "skin/skin_manager.h"

namespace {
bool IsReadableFile(const char* path) {
  DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}
}  // namespace

BOOL CXTPSkinManager::LoadSkin(const char* stylePath, const char* schemeIni) {
  if (!stylePath || !*stylePath || !schemeIni || !*schemeIni) return FALSE;
  // Both checks precede the assignments, so a refused style leaves the earlier one recorded.
  if (!IsReadableFile(stylePath)) return FALSE;
  m_stylePath = stylePath;
  m_scheme = schemeIni;
  return TRUE;
}

CXTPSkinManager* XTPSkinManager() {
  static CXTPSkinManager manager;
  return &manager;
}
