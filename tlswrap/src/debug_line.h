// Diagnostic lines for the debugger output.
#pragma once
#include <cstddef>

namespace tarsio {

constexpr std::size_t kDebugLineSize = 1024;      // the general line buffer
constexpr std::size_t kReadDebugLineSize = 260;   // the per-read lines are shorter

// Formats printf-style into a buffer of `size` characters (cut when longer) and writes it
// to the debugger output.
void FormatDebugLine(std::size_t size, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Writes the text of OpenSSL's error `code` (0 when the queue was empty) as one line.
void DebugErrorText(std::size_t size, unsigned long code);

}  // namespace tarsio
