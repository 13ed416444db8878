// The client and server handshakes on a caller's socket, with the peer checks that follow them.
#pragma once
#include <openssl/ssl.h>

namespace tarsio {

// What differs between the two sides: the OpenSSL call, the texts and the expected peer name.
struct HandshakeSide {
  int (*run)(SSL*);
  const char* startText;
  const char* retryText;
  const char* errorText;
  const char* doneText;
  const char* expectedPeerName;
};

extern const HandshakeSide kClientHandshake;
extern const HandshakeSide kServerHandshake;

// Creates a connection on `socket`, runs the handshake (retrying every 50 ms while a
// non-blocking socket is not ready, without a limit) and checks the peer's certificate,
// its verification result and its common name. Returns the connection, or nullptr after
// freeing it when any step fails.
SSL* RunHandshake(SSL_CTX* context, int socket, const HandshakeSide& side);

}  // namespace tarsio
