/*
 * Splits the 32-bit version into bytes or 16-bit halves and prints them in the model's format.
 */
#include "device/VersionText.h"

namespace zenta {

CString FirmwareVersionText(uint32_t v, VersionFormat format) {
  CString text;
  const unsigned b1 = v >> 24, b2 = (v >> 16) & 0xFF, b3 = (v >> 8) & 0xFF, b4 = v & 0xFF;
  switch (format) {
    case VersionFormat::HexBytes:
      text.Format("%X.%X.%X.%X", b1, b2, b3, b4);
      break;
    case VersionFormat::HexBytesTwoDigits:
      text.Format("%02X.%02X.%02X.%02X", b1, b2, b3, b4);
      break;
    case VersionFormat::MajorMinor:
      text.Format("%d.%05d", static_cast<int>(v >> 16), static_cast<int>(v & 0xFFFF));
      break;
  }
  return text;
}

}  // namespace zenta
