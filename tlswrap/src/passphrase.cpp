#include "passphrase.h"

#include <windows.h>

#include <cstring>

namespace tarsio {

int PemPassphraseCallback(char* buffer, int size, int /*mode*/, void* /*userData*/) {
  if (!buffer || size <= 0) return 0;
  char phrase[1024];
  DWORD length = GetEnvironmentVariableA(kPassphraseVariable, phrase, sizeof phrase);
  if (length >= sizeof phrase) length = 0;  // longer than any key file's phrase: treat as unset
  if (length > static_cast<DWORD>(size - 1)) length = size - 1;
  std::memcpy(buffer, phrase, length);
  buffer[length] = '\0';
  SecureZeroMemory(phrase, sizeof phrase);
  return static_cast<int>(length);
}

}  // namespace tarsio
