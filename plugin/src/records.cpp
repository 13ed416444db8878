#include "zenta/records.h"

#include <windows.h>

#include <cstring>

namespace zenta {

// Cuts between characters of the system code page: a lead byte whose trail byte would not fit
// stays out with it, so no half character reaches the field.
void CopyTextField(char* field, size_t width, const char* text) {
  if (width == 0) return;
  size_t n = 0;
  if (text) {
    while (text[n]) {
      const size_t bytes = ::IsDBCSLeadByte(static_cast<BYTE>(text[n])) && text[n + 1] ? 2 : 1;
      if (n + bytes > width - 1) break;
      n += bytes;
    }
    memcpy(field, text, n);
  }
  field[n] = '\0';
}

}  // namespace zenta
