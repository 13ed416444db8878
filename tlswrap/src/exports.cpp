// The eight exports (named OPENSSL_* by Tarsio.def). Each checks its arguments and the
// process-wide context, then hands the work to OpenSSL.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstdint>

#include "debug_line.h"
#include "handshake.h"
#include "tls_context.h"

namespace {

// Stops a 64-bit build at compile time, where a pointer would lose its upper half in the int.
static_assert(sizeof(SSL*) == sizeof(int), "connection handles are pointers carried in an int");

constexpr int kWriteChunkBytes = 4096;

SSL* FromHandle(int connection) { return reinterpret_cast<SSL*>(connection); }
int ToHandle(SSL* connection) { return static_cast<int>(reinterpret_cast<intptr_t>(connection)); }

bool ValidSocket(int socket) { return socket != 0 && socket != -1; }

// The process has one context, set up for either the server or the client side, so a connect on a
// server context gives 0. A null connection also becomes 0, which leaves callers one failure
// value.
int Handshake(int socket, bool serverSide, const tarsio::HandshakeSide& side) {
  tarsio::TlsContext& context = tarsio::TlsContext::Instance();
  if (!context.IsInitialised() || context.IsServer() != serverSide || !ValidSocket(socket)) return 0;
  return ToHandle(tarsio::RunHandshake(context.Context(), socket, side));
}

// Only 0 is recognised as a bad handle. Callers must pass one that connect or accept returned and
// that shutdown has not yet freed.
bool UsableConnection(int connection) {
  return tarsio::TlsContext::Instance().IsInitialised() && connection != 0;
}

}  // namespace

extern "C" {

int TarsioInit(int server) { return tarsio::TlsContext::Instance().Init(server); }

void TarsioUninit() { tarsio::TlsContext::Instance().Uninit(); }

int TarsioConnect(int socket) { return Handshake(socket, false, tarsio::kClientHandshake); }

int TarsioAccept(int socket) { return Handshake(socket, true, tarsio::kServerHandshake); }

int TarsioRead(int connection, void* buffer, int length) {
  if (!UsableConnection(connection) || !buffer) return -1;
  SSL* ssl = FromHandle(connection);
  const int result = SSL_read(ssl, buffer, length);
  // Every read, successful or not, reports its status: the connection's error code and the
  // oldest queued error, then the text of the next one.
  const int sslError = SSL_get_error(ssl, result);
  // This removes the entry from the queue, so it has to come after SSL_get_error, which looks at
  // the queue to classify the result.
  const unsigned long oldestError = ERR_get_error();
  tarsio::FormatDebugLine(tarsio::kReadDebugLineSize, "SSL_get_error = %d, ERR_get_error = %08X\n",
                          sslError, static_cast<unsigned>(oldestError));
  tarsio::DebugErrorText(tarsio::kReadDebugLineSize, ERR_get_error());
  return result;
}

int TarsioWrite(int connection, const void* buffer, int length) {
  if (!UsableConnection(connection) || !buffer) return -1;
  SSL* ssl = FromHandle(connection);
  const char* bytes = static_cast<const char*>(buffer);
  int written = 0;
  // 10000 bytes go out as 4096, 4096 and 1808. A failure ends the loop and the bytes sent so far
  // are returned, so a failed first chunk gives 0, not -1.
  while (written < length) {
    const int chunk = (length - written < kWriteChunkBytes) ? length - written : kWriteChunkBytes;
    const int result = SSL_write(ssl, bytes + written, chunk);
    if (result <= 0) break;
    written += result;
  }
  return written;
}

// Counts bytes already decrypted and held inside OpenSSL; waiting on the socket does not reveal
// them.
int TarsioPending(int connection) {
  if (!UsableConnection(connection)) return -1;
  return SSL_pending(FromHandle(connection));
}

int TarsioShutdown(int connection) {
  if (!UsableConnection(connection)) return -1;
  SSL* ssl = FromHandle(connection);
  const int result = SSL_shutdown(ssl);
  // Freed whatever SSL_shutdown returned, so the handle must not be used again, not even to retry.
  SSL_free(ssl);
  return result;
}

}  // extern "C"
