/*
 * Formats a message into a fixed local buffer and hands it to the debugger; OpenSSL error codes
 * are first turned into text and then take the same path.
 */
#include "debug_line.h"

#include <openssl/err.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace tarsio {

static void WriteFormatted(std::size_t size, const char* format, va_list args) {
  char line[kDebugLineSize];
  // The smaller of the two sizes wins, so a caller's size can shorten the line but not overrun the
  // buffer.
  std::vsnprintf(line, size < sizeof line ? size : sizeof line, format, args);
  OutputDebugStringA(line);
}

void FormatDebugLine(std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteFormatted(size, format, args);
  va_end(args);
}

void DebugErrorText(std::size_t size, unsigned long code) {
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  FormatDebugLine(size, "%s\n", text);
}

}  // namespace tarsio
