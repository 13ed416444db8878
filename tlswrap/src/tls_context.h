// The one TLS context of the process, for the client or the server side.
// A process-wide value without a lock: Init and Uninit must not run beside other calls.
#pragma once
#include <openssl/ssl.h>

namespace tarsio {

class TlsContext {
 public:
  static TlsContext& Instance();

  // 1 on success; -1 when already initialised or any step failed (then nothing changes).
  // server: 0 client; 1 server offering the CA names of cacert.pem; another value a server
  // that offers no CA names.
  int Init(int server);
  void Uninit();

  bool IsInitialised() const { return (flags_ & kInitialised) != 0; }
  bool IsServer() const { return (flags_ & kServer) != 0; }
  SSL_CTX* Context() const { return context_; }

 private:
  static constexpr unsigned kInitialised = 1;
  static constexpr unsigned kServer = 2;

  unsigned flags_ = 0;
  SSL_CTX* context_ = nullptr;
};

}  // namespace tarsio
