// Consecutive device addresses for batch setting: addresses whose last byte is 0 or 255 are
// skipped, every other one is usable. Addresses are numbers with the first field in the top byte.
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

}  // namespace zenta
