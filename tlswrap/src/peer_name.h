// The names the two ends must carry as the common name of their certificate's subject.
#pragma once
#include <openssl/x509.h>

namespace tarsio {

constexpr const char* kExpectedServerName = "TarsioSrv";  // the client checks the server with it
constexpr const char* kExpectedClientName = "TarsioCli";  // the server checks the client with it

// True when the subject's common name is exactly `expected`, letter case ignored: a name of
// another length, or one with an embedded NUL, does not match.
bool CommonNameMatches(X509* certificate, const char* expected);

}  // namespace tarsio
