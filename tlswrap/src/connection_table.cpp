#include "connection_table.h"

#include <climits>

namespace tarsio {

ConnectionTable& ConnectionTable::Instance() {
  // Never destroyed: at process exit OpenSSL may have cleaned up before static destructors run.
  static ConnectionTable* table = new ConnectionTable;
  return *table;
}

int ConnectionTable::Add(SSL* connection) {
  Connection owned(connection, SSL_free);
  std::lock_guard<std::mutex> hold(lock_);
  if (lastHandle_ == INT_MAX) return 0;
  connections_.emplace(++lastHandle_, std::move(owned));
  return lastHandle_;
}

ConnectionTable::Connection ConnectionTable::Find(int handle) const {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = connections_.find(handle);
  return found == connections_.end() ? Connection() : found->second;
}

ConnectionTable::Connection ConnectionTable::Remove(int handle) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = connections_.find(handle);
  if (found == connections_.end()) return Connection();
  Connection connection = std::move(found->second);
  connections_.erase(found);
  return connection;
}

void ConnectionTable::Clear() {
  std::map<int, Connection> released;
  {
    std::lock_guard<std::mutex> hold(lock_);
    released.swap(connections_);
  }
}

}  // namespace tarsio
