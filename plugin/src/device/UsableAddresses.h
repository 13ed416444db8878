// Consecutive device addresses for batch setting: addresses whose last byte is 0 or 255 are
// skipped, every other one is usable. Addresses are numbers with the first field in the top byte.
// And the rule that keeps a static address, a batch's addresses and a mask from making a device
// unreachable.
#pragma once
#include <cstdint>

namespace zenta {

inline bool IsUsableAddress(uint32_t a) {
  const uint32_t last = a & 0xFF;
  return last != 0 && last != 255;
}

// The n-th usable address counting from `start` upwards, `start` itself included when usable
// (n = 1 is the first). n = 0 gives the address just below `start`. Wraps at 2^32.
uint32_t NthUsableAddress(uint32_t start, int n);

// Whether a device can be reached at `a`: not in 0.x.x.x, not loopback (127.x.x.x), and below
// 224.0.0.0 (multicast, the reserved block and the broadcast address).
inline bool IsDeviceAddress(uint32_t a) {
  const uint32_t first = a >> 24;
  return first != 0 && first != 127 && first < 224;
}

// What static addressing is about to write: the start address (a single device's address), the
// mask, each with whether all four of its fields were filled, and how many devices count on from
// the start as the batch numbers them.
struct StaticAddressing {
  uint32_t start;
  bool startFilled;
  uint32_t mask;
  bool maskFilled;
  int devices;
};

enum class AddressFault {
  None,
  Address,  // the start is blank in a field or no device address
  Range,    // a further device would get an address that is no device address
  Mask,     // the mask is blank in a field or 0.0.0.0
};

// The first fault of `a`, in the order above.
AddressFault CheckStaticAddressing(const StaticAddressing& a);

}  // namespace zenta
