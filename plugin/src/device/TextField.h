// A fixed-width record text as a CString: up to its first NUL, never past the field.
#pragma once
#include "classlib/strings.h"
#include "zenta/records.h"

namespace zenta {

template <size_t N>
CString TextOf(const char (&field)[N]) {
  return CString(field, static_cast<int>(TextLength(field)));
}

}  // namespace zenta
