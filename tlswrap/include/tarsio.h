// Tarsio.dll: the eight exports, for programs that link the import library.
// The import library names them OPENSSL_init ... OPENSSL_shutdown; the plain C calling convention.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// 1 initialised for the server (server != 0) or the client side; -1 already initialised or a step failed.
__declspec(dllimport) int OPENSSL_init(int server);
// Releases the context and the connections not shut down yet.
__declspec(dllimport) void OPENSSL_uninit(void);
// A connection handle over the caller's connected socket, 0 on failure. Handles are never given
// twice: one that is no live connection makes the calls below return -1.
__declspec(dllimport) int OPENSSL_connect(int socket);
__declspec(dllimport) int OPENSSL_accept(int socket);
// -1 also for a null buffer or a length of 0 or below. A write retried after a non-blocking
// socket stopped it must pass the bytes not reported written again (docs/tarsio.md).
__declspec(dllimport) int OPENSSL_read(int connection, void* buffer, int length);
__declspec(dllimport) int OPENSSL_write(int connection, const void* buffer, int length);
__declspec(dllimport) int OPENSSL_pending(int connection);
// Sends the close notification and frees the handle; the socket stays open.
__declspec(dllimport) int OPENSSL_shutdown(int connection);

#ifdef __cplusplus
}
#endif
