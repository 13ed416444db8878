// Tarsio.dll against OpenSSL's own calls on loopback TLS connections: bulk throughput through
// OPENSSL_write / OPENSSL_read against direct SSL_write / SSL_read calls that do the same work (the
// library's 4096-byte records and its two debugger-output lines per read) and against direct calls
// free of those rules, the cost of one read that finds no data, and handshake times with Tarsio as
// the client and as the server. Prints figures only.
//
//   tarsio_bench.exe [megabytes per lap and direction, default 4] [handshakes per way, default 48]
//                    [--nodelay] [--laps N, default 9]
//
// The three ways of calling (Tarsio, direct, direct like the library) each keep one connection and
// run their laps in turns, in another order every lap; the figures are medians of the laps, and
// the ratios are taken between laps of the same turn, so that the load of a shared machine falls
// on every way alike.
//
// The peer end of every connection is this program's own OpenSSL (linked statically) on a thread.
// The certificates are made at start and written beside the program, where the library reads them.
#include <winsock2.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tarsio_loader.h"

namespace {

constexpr int kBlockBytes = 65536;
constexpr int kRecordBytes = 16384;       // the most data one TLS record carries
constexpr int kLibraryChunkBytes = 4096;  // the library sends at most this much per TLS record
bool g_noDelay = false;                   // --nodelay: TCP_NODELAY on every benchmark socket

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "tarsio_bench: %s\n", what);
  ERR_print_errors_fp(stderr);
  std::exit(1);
}

std::string ProgramDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length);
  return directory.substr(0, directory.rfind('\\') + 1);
}

// A CA and the two named ends, written as the library's PEM files.
class BenchPki {
 public:
  explicit BenchPki(const std::string& directory) : directory_(directory) {
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    X509* ca = Issue("Tarsio Bench CA", caKey, nullptr, caKey);
    WriteCertificate("cacert.pem", ca);
    IssueEnd("TarsioSrv", ca, caKey, "SPrivateKey");
    IssueEnd("TarsioCli", ca, caKey, "CPrivateKey");
    X509_free(ca);
    EVP_PKEY_free(caKey);
  }

  std::string Path(const char* name) const { return directory_ + name; }

 private:
  static X509* Issue(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    static long serial = 1;
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    if (!issuer) {  // the CA must say that it is one
      X509_EXTENSION* constraints = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
      X509_add_ext(cert, constraints, -1);
      X509_EXTENSION_free(constraints);
    }
    if (!X509_sign(cert, issuerKey, EVP_sha256())) Fail("cannot sign a certificate");
    return cert;
  }

  void IssueEnd(const char* commonName, X509* ca, EVP_PKEY* caKey, const std::string& stem) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = Issue(commonName, key, ca, caKey);
    WriteCertificate((stem + ".pem").c_str(), cert);
    FILE* out = std::fopen(Path((stem + ".key").c_str()).c_str(), "wb");
    if (!out || !PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr)) Fail("cannot write a key");
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  void WriteCertificate(const char* name, X509* cert) const {
    FILE* out = std::fopen(Path(name).c_str(), "wb");
    if (!out || !PEM_write_X509(out, cert)) Fail("cannot write a certificate");
    std::fclose(out);
  }

  std::string directory_;
};

// OpenSSL used directly, with the same files and verification as the library.
SSL_CTX* DirectContext(const BenchPki& pki, bool server) {
  SSL_CTX* context = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
  const char* stem = server ? "SPrivateKey" : "CPrivateKey";
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  if (!SSL_CTX_load_verify_locations(context, pki.Path("cacert.pem").c_str(), nullptr) ||
      SSL_CTX_use_certificate_file(context, pki.Path((std::string(stem) + ".pem").c_str()).c_str(), SSL_FILETYPE_PEM) <= 0 ||
      SSL_CTX_use_PrivateKey_file(context, pki.Path((std::string(stem) + ".key").c_str()).c_str(), SSL_FILETYPE_PEM) <= 0)
    Fail("cannot set up a direct context");
  return context;
}

// Two connected TCP sockets on 127.0.0.1.
struct SocketPair {
  SOCKET local_ = INVALID_SOCKET;
  SOCKET peer_ = INVALID_SOCKET;

  SocketPair() {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      Fail("cannot listen on 127.0.0.1");
    local_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connect(local_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("cannot connect");
    peer_ = accept(listener, nullptr, nullptr);
    closesocket(listener);
    if (g_noDelay) {
      BOOL on = TRUE;
      setsockopt(local_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
      setsockopt(peer_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    }
  }
  ~SocketPair() {
    closesocket(local_);
    closesocket(peer_);
  }
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The local end's calls, through the library or directly.
struct LocalEnd {
  std::function<bool(SOCKET)> open;
  std::function<int(const void*, int)> write;
  std::function<int(void*, int)> read;
  std::function<void()> close;
};

LocalEnd TarsioEnd(TarsioApi& api, bool server) {
  auto handle = std::make_shared<int>(0);
  return LocalEnd{
      [&api, handle, server](SOCKET s) {
        *handle = server ? api.accept(static_cast<int>(s)) : api.connect(static_cast<int>(s));
        return *handle != 0;
      },
      [&api, handle](const void* data, int size) { return api.write(*handle, data, size); },
      [&api, handle](void* data, int size) { return api.read(*handle, data, size); },
      [&api, handle]() { api.shutdown(*handle); }};
}

// What a direct caller may do like the library, to tell where a difference comes from.
struct DirectStyle {
  int writeChunk = 0;            // the most bytes per SSL_write call (0: the whole block at once)
  bool readDiagnostics = false;  // two debugger-output lines after every SSL_read, as the library writes
};

void ReadDiagnostics(SSL* ssl, int result) {
  char line[260];
  std::snprintf(line, sizeof line, "SSL_get_error = %d, ERR_get_error = %08X\n", SSL_get_error(ssl, result),
                static_cast<unsigned>(ERR_get_error()));
  OutputDebugStringA(line);
  ERR_error_string_n(ERR_get_error(), line, sizeof line - 1);
  std::strcat(line, "\n");
  OutputDebugStringA(line);
}

LocalEnd DirectEnd(SSL_CTX* context, bool server, DirectStyle style = DirectStyle()) {
  auto ssl = std::make_shared<SSL*>(nullptr);
  return LocalEnd{
      [context, ssl, server](SOCKET s) {
        *ssl = SSL_new(context);
        SSL_set_fd(*ssl, static_cast<int>(s));
        const int result = server ? SSL_accept(*ssl) : SSL_connect(*ssl);
        return result == 1 && SSL_get_verify_result(*ssl) == X509_V_OK;
      },
      [ssl, style](const void* data, int size) {
        const int step = style.writeChunk ? style.writeChunk : size;
        int sent = 0;
        for (int n; sent < size; sent += n) {
          n = SSL_write(*ssl, static_cast<const char*>(data) + sent, std::min(step, size - sent));
          if (n <= 0) break;
        }
        return sent;
      },
      [ssl, style](void* data, int size) {
        const int result = SSL_read(*ssl, data, size);
        if (style.readDiagnostics) ReadDiagnostics(*ssl, result);
        return result;
      },
      [ssl]() { SSL_shutdown(*ssl); SSL_free(*ssl); }};
}

// The peer end: this program's OpenSSL on a thread, running one job on one connection.
class PeerEnd {
 public:
  PeerEnd(SSL_CTX* context, SOCKET socket, bool server) : ssl_(SSL_new(context)) {
    SSL_set_fd(ssl_, static_cast<int>(socket));
    server_ = server;
  }
  ~PeerEnd() { SSL_free(ssl_); }

  void Handshake() {
    if ((server_ ? SSL_accept(ssl_) : SSL_connect(ssl_)) != 1) Fail("peer end handshake failed");
  }
  // Reads `total` bytes, then answers with one byte.
  void Sink(long long total) {
    std::vector<char> buffer(kBlockBytes);
    for (long long got = 0; got < total;) {
      const int n = SSL_read(ssl_, buffer.data(), kBlockBytes);
      if (n <= 0) Fail("peer end read failed");
      got += n;
    }
    SSL_write(ssl_, "k", 1);
  }
  // Waits for one byte, then writes `total` bytes.
  void Source(long long total) {
    char go;
    if (SSL_read(ssl_, &go, 1) != 1) Fail("peer end did not get the start");
    std::vector<char> block(kBlockBytes, 'x');
    for (long long sent = 0; sent < total; sent += kBlockBytes) {
      if (SSL_write(ssl_, block.data(), kBlockBytes) != kBlockBytes) Fail("peer end write failed");
    }
  }
  void Close() { SSL_shutdown(ssl_); }
  SSL* Connection() const { return ssl_; }

 private:
  SSL* ssl_;
  bool server_ = false;
};

struct Throughput {
  double writeMBs;
  double readMBs;
};

// One way's connection with its peer end on a thread, for laps of bulk data: in each lap the local
// end writes `lapBytes` and waits for the peer's one-byte answer, then asks for `lapBytes` and
// reads them. The ways' laps are run in turns, so that every way meets the same load.
class BulkLane {
 public:
  BulkLane(LocalEnd local, SSL_CTX* peerContext, bool peerServer, int laps, long long lapBytes)
      : local_(std::move(local)), peer_(peerContext, sockets_.peer_, peerServer), lapBytes_(lapBytes) {
    thread_ = std::thread([this, laps] {
      peer_.Handshake();
      for (int lap = 0; lap < laps; ++lap) {
        peer_.Sink(lapBytes_);
        peer_.Source(lapBytes_);
      }
      peer_.Close();
    });
    if (!local_.open(sockets_.local_)) Fail("local end handshake failed");
  }
  ~BulkLane() {
    thread_.join();
    local_.close();
  }

  Throughput RunLap() {
    std::vector<char> block(kBlockBytes, 'y');
    auto start = std::chrono::steady_clock::now();
    for (long long sent = 0; sent < lapBytes_; sent += kBlockBytes) {
      if (local_.write(block.data(), kBlockBytes) != kBlockBytes) Fail("local end write failed");
    }
    char ack;
    if (local_.read(&ack, 1) != 1) Fail("no acknowledgement");
    const double writeSeconds = Seconds(start);

    local_.write("g", 1);
    start = std::chrono::steady_clock::now();
    for (long long got = 0; got < lapBytes_;) {
      const int n = local_.read(block.data(), kBlockBytes);
      if (n <= 0) Fail("local end read failed");
      got += n;
    }
    const double readSeconds = Seconds(start);
    const double megabytes = lapBytes_ / 1048576.0;
    return Throughput{megabytes / writeSeconds, megabytes / readSeconds};
  }

 private:
  SocketPair sockets_;
  LocalEnd local_;
  PeerEnd peer_;
  long long lapBytes_;
  std::thread thread_;
};

// One way's connection on a non-blocking socket, for reads that find no data: what one read costs
// besides moving data (the checks, OpenSSL's attempt on the socket and the two read lines).
class EmptyReadLane {
 public:
  EmptyReadLane(LocalEnd local, SSL_CTX* peerContext, bool peerServer)
      : local_(std::move(local)), peer_(peerContext, sockets_.peer_, peerServer) {
    thread_ = std::thread([this] {
      peer_.Handshake();
      char end;
      SSL_read(peer_.Connection(), &end, 1);  // returns when the local end closes
    });
    if (!local_.open(sockets_.local_)) Fail("local end handshake failed");
    u_long nonBlocking = 1;
    ioctlsocket(sockets_.local_, FIONBIO, &nonBlocking);
    char buffer[kRecordBytes];
    for (int i = 0; i < 16; ++i) local_.read(buffer, sizeof buffer);  // takes in the session tickets
  }
  ~EmptyReadLane() {
    u_long nonBlocking = 0;
    ioctlsocket(sockets_.local_, FIONBIO, &nonBlocking);
    local_.close();
    thread_.join();
  }

  // Mean microseconds of one read over a batch of `count` reads.
  double RunBatch(int count) {
    char buffer[kRecordBytes];
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      if (local_.read(buffer, sizeof buffer) > 0) Fail("an empty read found data");
    }
    return Seconds(start) * 1e6 / count;
  }

 private:
  SocketPair sockets_;
  LocalEnd local_;
  PeerEnd peer_;
  std::thread thread_;
};

// Mean time of the local end's handshake, in milliseconds.
double MeasureHandshake(LocalEnd local, SSL_CTX* peerContext, bool peerServer, int count) {
  double total = 0;
  for (int i = 0; i < count; ++i) {
    SocketPair sockets;
    PeerEnd peer(peerContext, sockets.peer_, peerServer);
    std::thread peerThread([&] { peer.Handshake(); });
    const auto start = std::chrono::steady_clock::now();
    if (!local.open(sockets.local_)) Fail("local end handshake failed");
    total += Seconds(start);
    peerThread.join();
    local.close();
  }
  return total * 1000.0 / count;
}

void PrintRatio(const char* what, const char* unit, double tarsio, double direct) {
  std::printf("%-34s Tarsio %9.2f %s   direct %9.2f %s   ratio %.3f\n", what, tarsio, unit, direct, unit,
              tarsio / direct);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Figures of the bulk laps: per way the median lap, and Tarsio's ratio to the direct calls that do
// the same work, lap by lap (laps of the same turn met the same load).
struct BulkFigures {
  std::vector<double> write[3], read[3];  // per way: Tarsio, direct, direct like the library
  std::vector<double> writeRatio, readRatio;
};

enum Way { kTarsio = 0, kDirect = 1, kLikeLibrary = 2 };

BulkFigures RunBulkLaps(TarsioApi& api, SSL_CTX* directClient, SSL_CTX* directServer, int laps, long long lapBytes,
                        const DirectStyle& likeLibrary) {
  BulkFigures figures;
  BulkLane tarsio(TarsioEnd(api, false), directServer, true, laps, lapBytes);
  BulkLane direct(DirectEnd(directClient, false), directServer, true, laps, lapBytes);
  BulkLane similar(DirectEnd(directClient, false, likeLibrary), directServer, true, laps, lapBytes);
  BulkLane* lanes[3] = {&tarsio, &direct, &similar};
  for (int lap = 0; lap < laps; ++lap) {
    Throughput round[3];
    for (int turn = 0; turn < 3; ++turn) {
      const int way = (lap + turn) % 3;
      round[way] = lanes[way]->RunLap();
    }
    for (int way = 0; way < 3; ++way) {
      figures.write[way].push_back(round[way].writeMBs);
      figures.read[way].push_back(round[way].readMBs);
    }
    figures.writeRatio.push_back(round[kTarsio].writeMBs / round[kLikeLibrary].writeMBs);
    figures.readRatio.push_back(round[kTarsio].readMBs / round[kLikeLibrary].readMBs);
  }
  return figures;
}

// The cheapest batch of empty reads per way (noise only adds to a fixed cost): Tarsio, direct,
// direct with the read lines.
std::vector<double> RunEmptyReads(TarsioApi& api, SSL_CTX* directClient, SSL_CTX* directServer, int batches,
                                  const DirectStyle& withLines) {
  EmptyReadLane tarsio(TarsioEnd(api, false), directServer, true);
  EmptyReadLane direct(DirectEnd(directClient, false), directServer, true);
  EmptyReadLane lines(DirectEnd(directClient, false, withLines), directServer, true);
  EmptyReadLane* lanes[3] = {&tarsio, &direct, &lines};
  std::vector<double> best(3, 1e9);
  for (int batch = 0; batch < batches; ++batch) {
    for (int turn = 0; turn < 3; ++turn) {
      const int way = (batch + turn) % 3;
      best[way] = std::min(best[way], lanes[way]->RunBatch(25));
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> numbers;
  int laps = 9;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--nodelay") g_noDelay = true;
    else if (argument == "--laps" && i + 1 < argc) laps = std::max(1, std::atoi(argv[++i]));
    else numbers.push_back(argument);
  }
  const long long megabytes = numbers.size() > 0 ? std::atoll(numbers[0].c_str()) : 4;
  const int handshakes = numbers.size() > 1 ? std::atoi(numbers[1].c_str()) : 48;
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  BenchPki pki(ProgramDirectory());
  TarsioApi api;
  if (!api.load()) Fail("Tarsio.dll not found beside the program");

  SSL_CTX* directClient = DirectContext(pki, false);
  SSL_CTX* directServer = DirectContext(pki, true);
  std::printf("Tarsio benchmark: %d laps of %lld MB each way per way of calling, in turns, on one loopback"
              " connection each; %d handshakes each way%s\n", laps, megabytes, handshakes,
              g_noDelay ? "; TCP_NODELAY" : "");
  std::fflush(stdout);

  DirectStyle likeLibrary;
  likeLibrary.writeChunk = kLibraryChunkBytes;
  likeLibrary.readDiagnostics = true;
  DirectStyle withLines;
  withLines.readDiagnostics = true;

  if (api.init(0) != 1) Fail("OPENSSL_init(0) failed");
  const BulkFigures bulk = RunBulkLaps(api, directClient, directServer, laps, megabytes * 1048576, likeLibrary);
  const std::vector<double> empty = RunEmptyReads(api, directClient, directServer, 120, withLines);
  const int rounds = 3;
  const int perRound = std::max(1, handshakes / rounds);
  double connectTarsio = 1e9, connectDirect = 1e9, acceptTarsio = 1e9, acceptDirect = 1e9;
  for (int round = 0; round < rounds; ++round) {
    connectTarsio = std::min(connectTarsio, MeasureHandshake(TarsioEnd(api, false), directServer, true, perRound));
    connectDirect = std::min(connectDirect, MeasureHandshake(DirectEnd(directClient, false), directServer, true, perRound));
  }
  api.uninit();
  if (api.init(1) != 1) Fail("OPENSSL_init(1) failed");
  for (int round = 0; round < rounds; ++round) {
    acceptTarsio = std::min(acceptTarsio, MeasureHandshake(TarsioEnd(api, true), directClient, false, perRound));
    acceptDirect = std::min(acceptDirect, MeasureHandshake(DirectEnd(directServer, true), directClient, false, perRound));
  }
  api.uninit();

  std::printf("median lap, against direct calls that do what the library must (4096-byte records, read lines):\n");
  PrintRatio("write, direct in 4096-byte calls", "MB/s", Median(bulk.write[kTarsio]), Median(bulk.write[kLikeLibrary]));
  PrintRatio("read, direct with the read lines", "MB/s", Median(bulk.read[kTarsio]), Median(bulk.read[kLikeLibrary]));
  const double writeRatio = Median(bulk.writeRatio), readRatio = Median(bulk.readRatio);
  std::printf("  median ratio of laps run in the same turn: write %.3f, read %.3f\n", writeRatio, readRatio);
  std::printf("median lap, against direct calls free of those rules (64 KB per SSL_write, no read lines):\n");
  PrintRatio("write (OPENSSL_write / SSL_write)", "MB/s", Median(bulk.write[kTarsio]), Median(bulk.write[kDirect]));
  PrintRatio("read (OPENSSL_read / SSL_read)", "MB/s", Median(bulk.read[kTarsio]), Median(bulk.read[kDirect]));
  std::printf("one read that finds no data (non-blocking socket, cheapest batch of 25):\n");
  PrintRatio("  against direct with the read lines", "us", empty[kTarsio], empty[kLikeLibrary]);
  PrintRatio("  against direct without them", "us", empty[kTarsio], empty[kDirect]);
  std::printf("  the two read lines cost %.1f us of each read\n", empty[kLikeLibrary] - empty[kDirect]);
  PrintRatio("handshake as client (connect)", "ms", connectTarsio, connectDirect);
  PrintRatio("handshake as server (accept)", "ms", acceptTarsio, acceptDirect);
  const double worst = std::min(writeRatio, readRatio);
  std::printf("throughput target: at least 0.9 of direct calls doing the same work; lowest median ratio %.3f (%s)\n",
              worst, worst >= 0.9 ? "met" : "not met");
  SSL_CTX_free(directClient);
  SSL_CTX_free(directServer);
  return 0;
}
