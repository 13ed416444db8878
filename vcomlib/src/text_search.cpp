/*
 * Finds and parses COM numbers in device text. Case-insensitive lookups go through FindNoCase,
 * which searches upper-cased temporary copies and returns a pointer into the caller's own string.
 * Friendly names are therefore scanned in steps, each search starting where the previous one
 * matched.
 */
#include "text_search.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "handle_owners.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }

// An upper-case copy in local memory; none when it cannot be allocated.
OwnedLocal<char> UpperCopy(const char* text) {
  size_t n = strlen(text);
  // LPTR zero-fills the block, so the extra byte already terminates the copy.
  OwnedLocal<char> copy((char*)LocalAlloc(LPTR, n + 1));
  if (copy)
    for (size_t i = 0; i < n; ++i) copy.Get()[i] = UpperAscii(text[i]);
  return copy;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* FindNoCase(const char* text, const char* pattern) {
  if (!text || !pattern) return nullptr;
  OwnedLocal<char> upperText = UpperCopy(text);
  OwnedLocal<char> upperPattern = UpperCopy(pattern);
  // Without both copies the search still runs, but case-sensitively.
  if (!upperText || !upperPattern) return strstr(text, pattern);
  const char* at = strstr(upperText.Get(), upperPattern.Get());
  // Upper-casing keeps every byte's position, so the offset carries over to `text`.
  return at ? text + (at - upperText.Get()) : nullptr;
}

int ComNumberFromFriendlyName(const char* friendlyName) {
  const char* open = FindNoCase(friendlyName, "(");
  if (!open) return 0;
  const char* com = FindNoCase(open, "COM");
  // %d alone would also accept blanks or a sign after "COM".
  if (!com || !IsDigit(com[3])) return 0;
  int number = 0;
  if (sscanf(com + 3, "%d", &number) != 1) return 0;
  return number;
}

bool NameCarriesComNumber(const char* name, int number, bool afterParenthesis) {
  const char* from = name;
  if (afterParenthesis) {
    from = FindNoCase(name, "(");
    if (!from) return false;
  }
  char wanted[24];
  snprintf(wanted, sizeof(wanted), "COM%d", number);
  const char* at = FindNoCase(from, wanted);
  // For number 1, "COM12" has '2' at index 4 and is rejected; "COM1)" passes.
  return at && !IsDigit(at[strlen(wanted)]);
}

int ComNumberFromPortName(const char* portName) {
  int number = 0;
  if (!portName || strncmp(portName, "COM", 3) != 0) return 0;
  if (sscanf(portName + 3, "%d", &number) != 1) return 0;
  return number;
}

unsigned long ParseDecimalPrefix(const char* text) {
  unsigned long value = 0;
  // "12ab" goes 1, 12, then stops at 'a'; null text gives 0.
  for (; text && IsDigit(*text); ++text) value = value * 10 + (unsigned long)(*text - '0');
  return value;
}
