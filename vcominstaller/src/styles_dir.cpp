/*
 * Derives the skin directory from the path text alone, without checking that it exists.
 */
#include "styles_dir.h"

#include <windows.h>

CString StylesDirectoryOf(const CString& programPath) {
  int slash = programPath.ReverseFind('\\');
  // C:\Tools\Vandor.exe has its last separator at 8, which leaves C:\Tools.
  CString directory = slash > 0 ? programPath.Left(slash) : CString();
  return directory + "\\Styles\\";
}

CString StylesDirectory() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return StylesDirectoryOf(path);
}
