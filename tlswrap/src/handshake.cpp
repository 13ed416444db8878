/*
 * Turns a connected socket into a checked TLS connection. RunHandshake creates the connection,
 * repeats the side's OpenSSL call until it ends, and then checks who the peer is. The two
 * HandshakeSide tables supply all that differs between client and server, so both follow the same
 * path.
 */
#include "handshake.h"

#include <openssl/err.h>
#include <windows.h>

#include "debug_line.h"
#include "peer_name.h"

namespace tarsio {

// Each side expects the other's name: the client checks for the server's, and the server for the
// client's.
const HandshakeSide kClientHandshake{
    SSL_connect,
    "try to call sslconnect...\n",
    "failed to call sslconnect because of an async socket, retry...\n",
    "error occured when call sslconnect!!!\n",
    "sslconnect return ok..\n",
    kExpectedServerName};

const HandshakeSide kServerHandshake{
    SSL_accept,
    "try to call sslaccept...\n",
    "failed to call sslaccept because of an async socket, retry ...\n",
    "error occured when call sslaccept!!!\n",
    "sslaccept return ok ...\n",
    kExpectedClientName};

namespace {

constexpr DWORD kRetryDelayMs = 50;

// Runs the handshake until it ends; true only when OpenSSL reports it complete (1).
bool CompleteHandshake(SSL* connection, const HandshakeSide& side) {
  for (;;) {
    const int result = side.run(connection);
    if (result == 1) return true;
    if (result == 0) {  // the peer ended the handshake in an orderly way: not a connection
      DebugErrorText(kDebugLineSize, ERR_get_error());
      return false;
    }
    // Must directly follow the handshake call on the same thread, because it depends on that
    // call's result and on the error queue.
    const int error = SSL_get_error(connection, result);
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
      FormatDebugLine(kDebugLineSize, "%s", side.errorText);
      return false;
    }
    FormatDebugLine(kDebugLineSize, "%s", side.retryText);
    Sleep(kRetryDelayMs);
  }
}

// The peer must have sent a certificate that verified and that carries the expected name.
bool PeerIsExpected(SSL* connection, const char* expectedName) {
  X509* certificate = SSL_get1_peer_certificate(connection);
  // This check cannot be dropped: without a peer certificate SSL_get_verify_result still reports
  // X509_V_OK.
  if (!certificate) return false;
  bool accepted = SSL_get_verify_result(connection) == X509_V_OK;
  if (accepted && !CommonNameMatches(certificate, expectedName)) {
    FormatDebugLine(kDebugLineSize, "Common name doesn't match host name\n");
    accepted = false;
  }
  // SSL_get1_peer_certificate returned a reference of our own, so it is released whether or not
  // the peer was accepted.
  X509_free(certificate);
  return accepted;
}

}  // namespace

// Freeing the connection does not close the socket, since SSL_set_fd leaves that to the caller.
// After a failure the caller still has to close it.
SSL* RunHandshake(SSL_CTX* context, int socket, const HandshakeSide& side) {
  SSL* connection = SSL_new(context);
  if (!connection) return nullptr;
  if (!SSL_set_fd(connection, socket)) {
    SSL_free(connection);
    return nullptr;
  }
  FormatDebugLine(kDebugLineSize, "%s", side.startText);
  if (!CompleteHandshake(connection, side)) {
    SSL_free(connection);
    return nullptr;
  }
  FormatDebugLine(kDebugLineSize, "%s", side.doneText);
  if (!PeerIsExpected(connection, side.expectedPeerName)) {
    SSL_free(connection);
    return nullptr;
  }
  return connection;
}

}  // namespace tarsio
