// Tarsio.dll: the eight exports, for programs that link the import library.
// The import library names them OPENSSL_init ... OPENSSL_shutdown; the plain C calling convention.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// 1 initialised for the server (server != 0) or the client side; -1 already initialised or a step failed.
__declspec(dllimport) int OPENSSL_init(int server);
__declspec(dllimport) void OPENSSL_uninit(void);
// A connection handle over the caller's connected socket, 0 on failure.
__declspec(dllimport) int OPENSSL_connect(int socket);
__declspec(dllimport) int OPENSSL_accept(int socket);
__declspec(dllimport) int OPENSSL_read(int connection, void* buffer, int length);
__declspec(dllimport) int OPENSSL_write(int connection, const void* buffer, int length);
__declspec(dllimport) int OPENSSL_pending(int connection);
// Sends the close notification and frees the handle; the socket stays open.
__declspec(dllimport) int OPENSSL_shutdown(int connection);

#ifdef __cplusplus
}
#endif
