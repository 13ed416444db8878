#include "debug_line.h"

#include <openssl/err.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tarsio {

static void WriteFormatted(std::size_t size, const char* format, va_list args) {
  std::vector<char> line(size);
  std::vsnprintf(line.data(), size, format, args);
  OutputDebugStringA(line.data());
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
