// The PEM files the library reads, all in the directory of the program that loaded it.
#pragma once
#include <windows.h>

#include <string>

namespace tarsio {

constexpr std::size_t kMaxPathChars = 512;

// Set by the DLL entry point: the module whose directory holds the files (the process's executable).
void SetFileLookupModule(HMODULE module);

// Directory of the file-lookup module with its trailing "\", or "" when it cannot be told
// or a file path in it would not fit in kMaxPathChars.
std::string ProgramDirectory();

struct SideFiles {
  const char* certificate;
  const char* privateKey;
};
constexpr SideFiles kServerFiles{"SPrivateKey.pem", "SPrivateKey.key"};
constexpr SideFiles kClientFiles{"CPrivateKey.pem", "CPrivateKey.key"};
constexpr const char* kCaFile = "cacert.pem";

// directory + name, or "" when the result would exceed kMaxPathChars.
std::string PathInDirectory(const std::string& directory, const char* name);

}  // namespace tarsio
