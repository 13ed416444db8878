// The pass phrase of the private-key files: a setting outside the binary, never compiled in.
#pragma once

namespace tarsio {

// Name of the environment variable that holds the pass phrase.
constexpr const char* kPassphraseVariable = "TARSIO_KEY_PASSPHRASE";

// OpenSSL's pem_password_cb: copies the pass phrase (at most size - 1 characters) into
// `buffer`, terminates it and returns its length; without the setting the phrase is empty.
int PemPassphraseCallback(char* buffer, int size, int mode, void* userData);

}  // namespace tarsio
