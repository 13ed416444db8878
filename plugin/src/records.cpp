/*
 * Copies text into fixed-width fields, cutting "abcdef" to "abc" plus terminator at width 4.
 */
#include "zenta/records.h"

#include <cstring>

namespace zenta {

void CopyTextField(char* field, size_t width, const char* text) {
  if (width == 0) return;
  size_t n = 0;
  if (text) {
    while (n < width - 1 && text[n]) ++n;
    memcpy(field, text, n);
  }
  field[n] = '\0';
}

}  // namespace zenta
