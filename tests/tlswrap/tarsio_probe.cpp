// A small program that drives Tarsio.dll the way an outside program does, step by step as its
// arguments say, and prints one line per step for the test driver. It owns its sockets: it
// listens, accepts or connects on 127.0.0.1 and hands the socket to the library.
//
//   init=N  uninit  listen  tcp-accept  tcp-connect=PORT  nonblock  connect  accept
//   raw-connect=SOCKET  raw-accept=SOCKET  write=TEXT  write-bytes=N  read=N  read-records=N
//   pending  shutdown  close  sleep=MS  stale-calls=HANDLE  null-buffer-calls
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tarsio_loader.h"

namespace {

constexpr int kSocketWaitMs = 20000;

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\n");
  std::fflush(stdout);
}

// Waits until `socket` can be read (a pending connection on a listener); false on time-out.
bool WaitReadable(SOCKET socket) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  timeval limit{kSocketWaitMs / 1000, 0};
  return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

class Probe {
 public:
  explicit Probe(TarsioApi& api) : api_(api) {}

  // Runs one step; false stops the program with a failure exit code.
  bool Step(const std::string& step) {
    const std::size_t equals = step.find('=');
    const std::string name = step.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : step.substr(equals + 1);
    const int number = std::atoi(value.c_str());
    if (name == "init") Say("init %d", api_.init(number));
    else if (name == "uninit") { api_.uninit(); Say("uninit"); }
    else if (name == "listen") return Listen();
    else if (name == "tcp-accept") return TcpAccept();
    else if (name == "tcp-connect") return TcpConnect(number);
    else if (name == "nonblock") return NonBlocking();
    else if (name == "connect") Handshake("connect", api_.connect(static_cast<int>(socket_)));
    else if (name == "accept") Handshake("accept", api_.accept(static_cast<int>(socket_)));
    else if (name == "raw-connect") Say("raw-connect %d", api_.connect(number));
    else if (name == "raw-accept") Say("raw-accept %d", api_.accept(number));
    else if (name == "write") Say("write %d", api_.write(connection_, value.data(), static_cast<int>(value.size())));
    else if (name == "write-bytes") WriteBytes(number);
    else if (name == "read") Read(number);
    else if (name == "read-records") ReadRecords(number);
    else if (name == "pending") Say("pending %d", api_.pending(connection_));
    else if (name == "shutdown") { Say("shutdown %d", api_.shutdown(connection_)); connection_ = 0; }
    else if (name == "close") { closesocket(socket_); socket_ = INVALID_SOCKET; Say("closed"); }
    else if (name == "sleep") { Sleep(number); }
    else if (name == "stale-calls") StaleCalls(number);
    else if (name == "null-buffer-calls") NullBufferCalls();
    else { Say("unknown step %s", step.c_str()); return false; }
    return true;
  }

 private:
  bool Listen() {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(0);
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      Say("listen failed %d", WSAGetLastError());
      return false;
    }
    Say("port %d", ntohs(address.sin_port));
    return true;
  }

  bool TcpAccept() {
    if (!WaitReadable(listener_)) { Say("tcp-accept timed out"); return false; }
    socket_ = ::accept(listener_, nullptr, nullptr);
    if (socket_ == INVALID_SOCKET) { Say("tcp-accept failed %d", WSAGetLastError()); return false; }
    Say("tcp-accepted");
    return true;
  }

  bool TcpConnect(int port) {
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(port);
    if (socket_ == INVALID_SOCKET ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      Say("tcp-connect failed %d", WSAGetLastError());
      return false;
    }
    Say("tcp-connected");
    return true;
  }

  bool NonBlocking() {
    u_long on = 1;
    if (ioctlsocket(socket_, FIONBIO, &on) != 0) { Say("nonblock failed"); return false; }
    Say("nonblock");
    return true;
  }

  void Handshake(const char* name, int handle) {
    connection_ = handle;
    Say("%s %s", name, handle ? "ok" : "0");
  }

  void WriteBytes(int count) {
    std::vector<char> data(count > 0 ? count : 1);
    for (int i = 0; i < count; ++i) data[i] = static_cast<char>('a' + i % 26);
    Say("write %d", api_.write(connection_, data.data(), count));
  }

  void Read(int length) {
    std::vector<char> buffer(length + 1);
    const int result = api_.read(connection_, buffer.data(), length);
    buffer[result > 0 ? result : 0] = '\0';
    Say("read %d %s", result, buffer.data());
  }

  // Reads until `total` bytes came or a read fails, and prints the size of each read: one
  // read returns at most one TLS record, so these are the sizes the writer sent.
  void ReadRecords(int total) {
    std::vector<char> buffer(65536);
    std::string sizes;
    int received = 0;
    while (received < total) {
      const int result = api_.read(connection_, buffer.data(), static_cast<int>(buffer.size()));
      if (result <= 0) { sizes += " failed=" + std::to_string(result); break; }
      received += result;
      sizes += " " + std::to_string(result);
    }
    Say("records%s", sizes.c_str());
  }

  // Calls every connection export with a handle that is no live connection.
  void StaleCalls(int handle) {
    char buffer[16] = "x";
    Say("stale read %d write %d pending %d shutdown %d", api_.read(handle, buffer, 1),
        api_.write(handle, buffer, 1), api_.pending(handle), api_.shutdown(handle));
  }

  void NullBufferCalls() {
    Say("null-buffer read %d write %d", api_.read(connection_, nullptr, 1),
        api_.write(connection_, nullptr, 1));
  }

  TarsioApi& api_;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET socket_ = INVALID_SOCKET;
  int connection_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  TarsioApi api;
  if (!api.load()) {
    Say("Tarsio.dll not loaded");
    return 2;
  }
  Probe probe(api);
  for (int i = 1; i < argc; ++i) {
    if (!probe.Step(argv[i])) return 1;
  }
  return 0;
}
