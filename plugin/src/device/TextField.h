// A fixed-width record text as a CString: up to its first NUL, never past the field; a record's
// number as text.
#pragma once
#include "classlib/strings.h"
#include "zenta/records.h"

namespace zenta {

template <size_t N>
CString TextOf(const char (&field)[N]) {
  return CString(field, static_cast<int>(TextLength(field)));
}

// A record's whole number as the pages show it ("%d").
inline CString NumberText(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

}  // namespace zenta
