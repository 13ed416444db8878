// A small program that drives Tarsio.dll the way an outside program does, step by step as its
// arguments say, and prints one line per step for the test driver. It owns its sockets: it
// listens, accepts or connects on 127.0.0.1 and hands the socket to the library.
//
//   init=N  uninit  listen  tcp-accept  tcp-connect=PORT  nonblock  small-buffers  connect  accept
//   raw-connect=SOCKET  raw-accept=SOCKET  write=TEXT  write-bytes=N  write-moving=N  read=N
//   read-records=N  read-pattern=N  pending  shutdown  close  sleep=MS  null-buffer-calls
//   stale-calls=HANDLE|current|closed  thread-reads=N
// write-bytes, write-moving and read-pattern use the same bytes: 'a' + offset % 26.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <malloc.h>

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

char PatternByte(int offset) { return static_cast<char>('a' + offset % 26); }

// Bytes in use on the C run time's heap, where OpenSSL allocates.
long long HeapInUse() {
  _HEAPINFO entry{};
  long long used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += entry._size;
  }
  return used;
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
    else if (name == "small-buffers") return SmallBuffers();
    else if (name == "connect") Handshake("connect", api_.connect(static_cast<int>(socket_)));
    else if (name == "accept") Handshake("accept", api_.accept(static_cast<int>(socket_)));
    else if (name == "raw-connect") Say("raw-connect %d", api_.connect(number));
    else if (name == "raw-accept") Say("raw-accept %d", api_.accept(number));
    else if (name == "write") Say("write %d", api_.write(connection_, value.data(), static_cast<int>(value.size())));
    else if (name == "write-bytes") WriteBytes(number);
    else if (name == "write-moving") WriteMoving(number);
    else if (name == "read") Read(number);
    else if (name == "read-records") ReadRecords(number);
    else if (name == "read-pattern") ReadPattern(number);
    else if (name == "pending") Say("pending %d", api_.pending(connection_));
    else if (name == "shutdown") Shutdown();
    else if (name == "close") { closesocket(socket_); socket_ = INVALID_SOCKET; Say("closed"); }
    else if (name == "sleep") { Sleep(number); }
    else if (name == "stale-calls") StaleCalls(NamedHandle(value, number));
    else if (name == "null-buffer-calls") NullBufferCalls();
    else if (name == "thread-reads") ThreadReads(number);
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

  // Small socket buffers, so that a peer that does not read soon makes writes wait.
  bool SmallBuffers() {
    int size = 16384;
    const char* option = reinterpret_cast<const char*>(&size);
    if (setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, option, sizeof size) != 0 ||
        setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, option, sizeof size) != 0) {
      Say("small-buffers failed %d", WSAGetLastError());
      return false;
    }
    Say("small-buffers");
    return true;
  }

  void Handshake(const char* name, int handle) {
    connection_ = handle;
    Say("%s %s", name, handle ? "ok" : "0");
  }

  static std::vector<char> Pattern(int count) {
    std::vector<char> data(count > 0 ? count : 1);
    for (int i = 0; i < count; ++i) data[i] = PatternByte(i);
    return data;
  }

  void WriteBytes(int count) {
    Say("write %d", api_.write(connection_, Pattern(count).data(), count));
  }

  // Writes `total` bytes on a non-blocking socket. What a write did not take is copied into
  // another buffer and written again from there, until all went or the wait time passed.
  void WriteMoving(int total) {
    const std::vector<char> data = Pattern(total);
    std::vector<char> copies[2];
    const char* from = data.data();
    int sent = 0;
    int retries = 0;
    const DWORD start = GetTickCount();
    while (sent < total && GetTickCount() - start < kSocketWaitMs) {
      const int result = api_.write(connection_, from, total - sent);
      if (result > 0) sent += result;
      if (sent == total) break;
      std::vector<char>& copy = copies[++retries % 2];  // not the buffer of the write just made
      copy.assign(data.begin() + sent, data.end());
      from = copy.data();
      Sleep(20);
    }
    Say("write-moving %d %s", sent, retries ? "retried" : "not retried");
  }

  void Read(int length) {
    std::vector<char> buffer(length > 0 ? length + 1 : 1);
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

  // Reads `total` bytes and checks that they are the pattern; prints how many came.
  void ReadPattern(int total) {
    std::vector<char> buffer(16384);
    int received = 0;
    int mismatch = -1;
    while (received < total) {
      const int result = api_.read(connection_, buffer.data(), static_cast<int>(buffer.size()));
      if (result <= 0) break;
      for (int i = 0; i < result && mismatch < 0; ++i) {
        if (buffer[i] != PatternByte(received + i)) mismatch = received + i;
      }
      received += result;
    }
    if (mismatch >= 0) Say("pattern %d differs at %d", received, mismatch);
    else Say("pattern %d", received);
  }

  void Shutdown() {
    Say("shutdown %d", api_.shutdown(connection_));
    closed_ = connection_;
    connection_ = 0;
  }

  static DWORD WINAPI ReadOnce(void* probe) {
    Probe& self = *static_cast<Probe*>(probe);
    char buffer[16];
    self.api_.read(self.connection_, buffer, sizeof buffer);
    return 0;
  }

  void RunReaderThread() {
    HANDLE thread = CreateThread(nullptr, 0, ReadOnce, this, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }

  // Runs `count` threads one after another, each reading once from the connection (a
  // non-blocking one with nothing to read), and prints how much the heap grew per thread.
  void ThreadReads(int count) {
    RunReaderThread();  // what the first reader thread sets up for good is not counted
    const long long before = HeapInUse();
    for (int i = 0; i < count; ++i) RunReaderThread();
    Say("thread-reads %lld bytes a thread", (HeapInUse() - before) / count);
  }

  // "current": the handle of the last connect or accept; "closed": the last one shut down.
  int NamedHandle(const std::string& name, int number) const {
    if (name == "current") return connection_;
    if (name == "closed") return closed_;
    return number;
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
  int closed_ = 0;  // the handle last shut down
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
