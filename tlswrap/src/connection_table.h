// The live connections under the numbers the callers hold. A number is never given twice, so a
// handle that was shut down, one of before OPENSSL_uninit, or one the caller made up reaches no
// connection. Safe to use from several threads.
#pragma once
#include <openssl/ssl.h>

#include <map>
#include <memory>
#include <mutex>

namespace tarsio {

class ConnectionTable {
 public:
  // Shared with the calls that use it: a connection removed while a call is still in it is freed
  // when that call ends.
  using Connection = std::shared_ptr<SSL>;

  static ConnectionTable& Instance();

  // Takes `connection` over and returns its new number (1 and up), or 0 when every number has
  // been given (the connection is then freed).
  int Add(SSL* connection);
  // The connection with that number, or an empty pointer when there is none.
  Connection Find(int handle) const;
  // Takes the connection out of the table; an empty pointer when there is none.
  Connection Remove(int handle);
  // Forgets every connection (each is freed when no call uses it any more).
  void Clear();

 private:
  mutable std::mutex lock_;
  std::map<int, Connection> connections_;
  int lastHandle_ = 0;
};

}  // namespace tarsio
