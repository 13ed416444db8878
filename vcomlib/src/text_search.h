// Text helpers for port names and friendly names.
#pragma once

// Position of `pattern` in `text`, ignoring the case of ASCII letters; null when absent or when
// either argument is null.
const char* FindNoCase(const char* text, const char* pattern);

// The COM number a friendly name carries: the digits right after the first "COM" that follows
// the first "(" (both searched case-insensitively); 0 when the name carries none.
int ComNumberFromFriendlyName(const char* friendlyName);

// True when `name` contains "COM" + number (case-insensitive) followed by something other than a
// decimal digit, so that COM1 does not select COM12. With `afterParenthesis` the search starts
// behind the first "(".
bool NameCarriesComNumber(const char* name, int number, bool afterParenthesis);

// The number of a port name "COM<n>" (case-sensitive prefix); 0 when the text is not one.
int ComNumberFromPortName(const char* portName);

// The value of the decimal digits at the start of `text` (0 for none).
unsigned long ParseDecimalPrefix(const char* text);
