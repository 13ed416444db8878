#include "dos_names.h"

#include <cstring>

const char kPortNameTargetValue[] = "PortNameTarget";

std::vector<std::string> DosDeviceTargets(const char* name) {
  std::vector<std::string> targets;
  const DWORD kMaxChars = 1u << 20;
  for (DWORD size = 300; size <= kMaxChars; size *= 2) {
    std::vector<char> list(size);
    DWORD length = QueryDosDeviceA(name, &list[0], size);
    if (!length) {
      if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) continue;
      return targets;
    }
    for (const char* target = &list[0]; target < &list[0] + length && *target; target += strlen(target) + 1)
      targets.push_back(target);
    return targets;
  }
  return targets;
}
