// The number at the start of a combo's item text or a typed rate: its leading decimal digits,
// no sign and no blanks before them; a text that starts with no digit is 0.
#pragma once
#include <cstdint>

namespace zenta {

// The largest value a 32-bit record field holds.
constexpr int64_t kFieldMax = INT32_MAX;

// The value of the leading digits, or -1 when they exceed kFieldMax (counting stops there, so
// any length of digits is safe).
inline int64_t LeadingNumber(const char* text) {
  int64_t value = 0;
  for (; text && *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kFieldMax) return -1;
  }
  return value;
}

}  // namespace zenta
