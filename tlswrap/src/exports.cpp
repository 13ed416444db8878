// The eight exports (named OPENSSL_* by Tarsio.def). Each checks its arguments and the
// process-wide context, then hands the work to OpenSSL.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "connection_table.h"
#include "debug_line.h"
#include "handshake.h"
#include "tls_context.h"

namespace {

using tarsio::ConnectionTable;

constexpr int kWriteChunkBytes = 4096;

bool ValidSocket(int socket) { return socket != 0 && socket != -1; }

int Handshake(int socket, bool serverSide, const tarsio::HandshakeSide& side) {
  tarsio::TlsContext& context = tarsio::TlsContext::Instance();
  if (!context.IsInitialised() || context.IsServer() != serverSide || !ValidSocket(socket)) return 0;
  SSL* connection = tarsio::RunHandshake(context.Context(), socket, side);
  return connection ? ConnectionTable::Instance().Add(connection) : 0;
}

// The live connection of a handle; empty before OPENSSL_init or for a number that is none.
ConnectionTable::Connection LiveConnection(int handle) {
  if (!tarsio::TlsContext::Instance().IsInitialised()) return nullptr;
  return ConnectionTable::Instance().Find(handle);
}

}  // namespace

extern "C" {

int TarsioInit(int server) { return tarsio::TlsContext::Instance().Init(server); }

void TarsioUninit() {
  // Connections the caller did not shut down are released with the context.
  ConnectionTable::Instance().Clear();
  tarsio::TlsContext::Instance().Uninit();
}

int TarsioConnect(int socket) { return Handshake(socket, false, tarsio::kClientHandshake); }

int TarsioAccept(int socket) { return Handshake(socket, true, tarsio::kServerHandshake); }

int TarsioRead(int connection, void* buffer, int length) {
  if (!buffer || length <= 0) return -1;
  const ConnectionTable::Connection ssl = LiveConnection(connection);
  if (!ssl) return -1;
  const int result = SSL_read(ssl.get(), buffer, length);
  // Every read, successful or not, reports its status: the connection's error code and the
  // oldest queued error, then the text of the next one.
  const int sslError = SSL_get_error(ssl.get(), result);
  const unsigned long oldestError = ERR_get_error();
  tarsio::FormatDebugLine(tarsio::kReadDebugLineSize, "SSL_get_error = %d, ERR_get_error = %08X\n",
                          sslError, static_cast<unsigned>(oldestError));
  tarsio::DebugErrorText(tarsio::kReadDebugLineSize, ERR_get_error());
  return result;
}

int TarsioWrite(int connection, const void* buffer, int length) {
  if (!buffer || length <= 0) return -1;
  const ConnectionTable::Connection ssl = LiveConnection(connection);
  if (!ssl) return -1;
  const char* bytes = static_cast<const char*>(buffer);
  int written = 0;
  while (written < length) {
    const int chunk = (length - written < kWriteChunkBytes) ? length - written : kWriteChunkBytes;
    // A chunk that fails on a non-blocking socket stays committed inside OpenSSL: the caller's
    // retry must pass the same bytes again, from wherever it keeps them (see docs/tarsio.md).
    const int result = SSL_write(ssl.get(), bytes + written, chunk);
    if (result <= 0) break;
    written += result;
  }
  return written;
}

int TarsioPending(int connection) {
  const ConnectionTable::Connection ssl = LiveConnection(connection);
  return ssl ? SSL_pending(ssl.get()) : -1;
}

int TarsioShutdown(int connection) {
  if (!tarsio::TlsContext::Instance().IsInitialised()) return -1;
  const ConnectionTable::Connection ssl = ConnectionTable::Instance().Remove(connection);
  // The connection is freed when the last call that uses it ends.
  return ssl ? SSL_shutdown(ssl.get()) : -1;
}

}  // extern "C"
