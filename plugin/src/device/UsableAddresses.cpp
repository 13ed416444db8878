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

AddressFault CheckStaticAddressing(const StaticAddressing& s) {
  if (!s.startFilled || !IsDeviceAddress(s.start)) return AddressFault::Address;
  // Each further device gets the next usable address after the previous one's, as the batch page
  // steps its start address on. The addresses only grow, and reach 224.0.0.0 before they could
  // wrap past 255.255.255.255.
  uint32_t a = s.start;
  for (int i = 1; i < s.devices; ++i) {
    a = NthUsableAddress(a, 2);
    if (!IsDeviceAddress(a)) return AddressFault::Range;
  }
  if (!s.maskFilled || s.mask == 0) return AddressFault::Mask;
  return AddressFault::None;
}

}  // namespace zenta
