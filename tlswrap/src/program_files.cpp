/*
 * Builds paths to files beside one module. An empty string means failure and passes through
 * PathInDirectory, so a caller need only test the final path.
 */
#include "program_files.h"

#include <cstring>

namespace tarsio {

static HMODULE g_fileLookupModule = nullptr;

void SetFileLookupModule(HMODULE module) { g_fileLookupModule = module; }

std::string ProgramDirectory() {
  char path[kMaxPathChars + 1];
  const DWORD length = GetModuleFileNameA(g_fileLookupModule, path, sizeof path);
  // A path that does not fit is cut and reported as 513, the buffer size.
  if (length == 0 || length >= sizeof path) return std::string();
  char* lastSeparator = std::strrchr(path, '\\');
  if (!lastSeparator) return std::string();
  lastSeparator[1] = '\0';
  return path;
}

std::string PathInDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return std::string();
  std::string path = directory + name;
  if (path.size() > kMaxPathChars) return std::string();
  return path;
}

}  // namespace tarsio
