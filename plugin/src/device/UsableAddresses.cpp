#include "device/UsableAddresses.h"

namespace zenta {

uint32_t NthUsableAddress(uint32_t start, int n) {
  uint32_t a = start - 1;  // n = 0 stays just below the start
  for (int found = 0; found < n;) {
    ++a;
    if (IsUsableAddress(a)) ++found;
  }
  return a;
}

}  // namespace zenta
