// Tarsio.dll against OpenSSL's own calls on loopback TLS connections: bulk throughput through
// OPENSSL_write / OPENSSL_read against direct SSL_write / SSL_read calls that do the same work (the
// library's 4096-byte records and its two debugger-output lines per read) and against direct calls
// free of those rules, the cost of one read that finds no data, and handshake times with Tarsio as
// the client and as the server. Prints figures only.
//
//   tarsio_bench.exe [megabytes per round and direction, default 0.25] [handshake rounds, default 60]
//                    [--nodelay] [--rounds most, default 1000] [--within fraction, default 0.02]
//
// The ways of calling run in many short rounds, each way once per round in turns, every bulk lap
// on a new connection (bench/common/InterleavedRounds.h); every comparison is the median of the
// ratios of the same round with their middle half, so that the load of a shared machine falls on
// every way alike. Bulk rounds go on (200 at least, 1000 at most) until the medians of Tarsio's
// ratios to the same work are known to within 2 %, so that two runs agree.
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

#include "InterleavedRounds.h"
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

// One lap of bulk data on a connection of its own, with its peer end on a thread: the local end
// writes `lapBytes` and waits for the peer's one-byte answer, then asks for `lapBytes` and reads
// them. Each lap has a new connection: a loopback connection can keep a slow or a fast state for
// its life, which would otherwise favour one way for a whole run.
class BulkLane {
 public:
  BulkLane(LocalEnd local, SSL_CTX* peerContext, bool peerServer, long long lapBytes)
      : local_(std::move(local)), peer_(peerContext, sockets_.peer_, peerServer), lapBytes_(lapBytes) {
    thread_ = std::thread([this] {
      peer_.Handshake();
      peer_.Sink(lapBytes_);
      peer_.Source(lapBytes_);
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

    // The read is timed from the first data on: how soon the peer's thread wakes is the load's.
    local_.write("g", 1);
    const int first = local_.read(block.data(), kBlockBytes);
    if (first <= 0) Fail("local end read failed");
    start = std::chrono::steady_clock::now();
    for (long long got = first; got < lapBytes_;) {
      const int n = local_.read(block.data(), kBlockBytes);
      if (n <= 0) Fail("local end read failed");
      got += n;
    }
    const double readSeconds = Seconds(start);
    const double megabytes = lapBytes_ / 1048576.0;
    return Throughput{megabytes / writeSeconds, (megabytes - first / 1048576.0) / readSeconds};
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

// The time of one handshake of the local end on a new connection, in milliseconds.
double MeasureHandshake(LocalEnd local, SSL_CTX* peerContext, bool peerServer) {
  SocketPair sockets;
  PeerEnd peer(peerContext, sockets.peer_, peerServer);
  std::thread peerThread([&] { peer.Handshake(); });
  const auto start = std::chrono::steady_clock::now();
  if (!local.open(sockets.local_)) Fail("local end handshake failed");
  const double milliseconds = Seconds(start) * 1000.0;
  peerThread.join();
  local.close();
  return milliseconds;
}

// One line of a comparison: each way's median and the median ratio of the rounds with its bounds
// and its middle half; gives that spread.
bench::Spread PrintComparison(const char* what, const char* unit, const std::vector<double>& tarsio,
                              const std::vector<double>& direct) {
  const std::vector<double> ratios = bench::RoundRatios(tarsio, direct);
  std::printf("%-34s Tarsio %9.2f %s   direct %9.2f %s   ratio %s\n", what, bench::Quantile(tarsio, 0.5), unit,
              bench::Quantile(direct, 0.5), unit, bench::SpreadText(ratios).c_str());
  return bench::MiddleHalf(ratios);
}

enum Way { kTarsio = 0, kDirect = 1, kLikeLibrary = 2 };

// Tarsio's write and read figures over those of the direct calls doing the same work, round by round.
std::vector<double> WriteRatios(const std::vector<std::vector<Throughput>>& bulk) {
  return bench::RoundRatios(bench::Field(bulk[kTarsio], &Throughput::writeMBs),
                            bench::Field(bulk[kLikeLibrary], &Throughput::writeMBs));
}
std::vector<double> ReadRatios(const std::vector<std::vector<Throughput>>& bulk) {
  return bench::RoundRatios(bench::Field(bulk[kTarsio], &Throughput::readMBs),
                            bench::Field(bulk[kLikeLibrary], &Throughput::readMBs));
}

// Every way's laps of bulk data, one per round in turns, until the medians of both ratios to the
// same work are known to within `within`: figures[way][round].
std::vector<std::vector<Throughput>> RunBulkRounds(TarsioApi& api, SSL_CTX* directClient, SSL_CTX* directServer,
                                                   const bench::RoundPlan& plan, double within, long long lapBytes,
                                                   const DirectStyle& likeLibrary) {
  auto lap = [&](LocalEnd end) { return BulkLane(std::move(end), directServer, true, lapBytes).RunLap(); };
  return bench::RunInterleaved<Throughput>(
      plan,
      {[&] { return lap(TarsioEnd(api, false)); }, [&] { return lap(DirectEnd(directClient, false)); },
       [&] { return lap(DirectEnd(directClient, false, likeLibrary)); }},
      [within](const std::vector<std::vector<Throughput>>& bulk) {
        return bench::MedianSettled(WriteRatios(bulk), within) && bench::MedianSettled(ReadRatios(bulk), within);
      });
}

// Every way's batches of 25 empty reads, interleaved: Tarsio, direct, direct with the read lines.
std::vector<std::vector<double>> RunEmptyReads(TarsioApi& api, SSL_CTX* directClient, SSL_CTX* directServer,
                                               int rounds, const DirectStyle& withLines) {
  EmptyReadLane tarsio(TarsioEnd(api, false), directServer, true);
  EmptyReadLane direct(DirectEnd(directClient, false), directServer, true);
  EmptyReadLane lines(DirectEnd(directClient, false, withLines), directServer, true);
  return bench::RunInterleaved<double>(rounds, {[&] { return tarsio.RunBatch(25); },
                                                [&] { return direct.RunBatch(25); },
                                                [&] { return lines.RunBatch(25); }});
}

// Handshakes of Tarsio and of the direct calls on the same side, one of each per round.
std::vector<std::vector<double>> RunHandshakes(TarsioApi& api, SSL_CTX* local, SSL_CTX* peer, bool server,
                                               int rounds) {
  return bench::RunInterleaved<double>(
      rounds, {[&] { return MeasureHandshake(TarsioEnd(api, server), peer, !server); },
               [&] { return MeasureHandshake(DirectEnd(local, server), peer, !server); }});
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> numbers;
  bench::RoundPlan plan{200, 1000, 100};
  double within = 0.02;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--nodelay") g_noDelay = true;
    else if (argument == "--rounds" && i + 1 < argc) plan.most = std::max(1, std::atoi(argv[++i]));
    else if (argument == "--within" && i + 1 < argc) within = std::atof(argv[++i]);
    else numbers.push_back(argument);
  }
  plan.least = std::min(plan.least, plan.most);
  // Whole 64 KB blocks: the peer end reads exactly what the local end writes.
  const double megabytes = numbers.size() > 0 ? std::atof(numbers[0].c_str()) : 0.25;
  const long long lapBytes = std::max(1LL, std::llround(megabytes * 1048576 / kBlockBytes)) * kBlockBytes;
  const int handshakes = numbers.size() > 1 ? std::max(1, std::atoi(numbers[1].c_str())) : 60;
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  BenchPki pki(ProgramDirectory());
  TarsioApi api;
  if (!api.load()) Fail("Tarsio.dll not found beside the program");

  SSL_CTX* directClient = DirectContext(pki, false);
  SSL_CTX* directServer = DirectContext(pki, true);
  std::printf("Tarsio benchmark: rounds of %.2f MB each way per way of calling, the ways in turns, each lap on a"
              " new loopback connection, %d to %d rounds until the medians are known to within %.1f %%;"
              " %d rounds of one handshake per way and side%s\n", lapBytes / 1048576.0, plan.least, plan.most,
              within * 100, handshakes, g_noDelay ? "; TCP_NODELAY" : "");
  const std::string loadBefore = bench::MachineLoad();
  if (!loadBefore.empty()) std::printf("at the start: %s\n", loadBefore.c_str());
  std::fflush(stdout);

  DirectStyle likeLibrary;
  likeLibrary.writeChunk = kLibraryChunkBytes;
  likeLibrary.readDiagnostics = true;
  DirectStyle withLines;
  withLines.readDiagnostics = true;

  if (api.init(0) != 1) Fail("OPENSSL_init(0) failed");
  const auto bulk = RunBulkRounds(api, directClient, directServer, plan, within, lapBytes, likeLibrary);
  const auto empty = RunEmptyReads(api, directClient, directServer, 120, withLines);
  const auto connect = RunHandshakes(api, directClient, directServer, false, handshakes);
  api.uninit();
  if (api.init(1) != 1) Fail("OPENSSL_init(1) failed");
  const auto accept = RunHandshakes(api, directServer, directClient, true, handshakes);
  api.uninit();

  std::vector<double> write[3], read[3];
  for (int way = 0; way < 3; ++way) {
    write[way] = bench::Field(bulk[way], &Throughput::writeMBs);
    read[way] = bench::Field(bulk[way], &Throughput::readMBs);
  }
  std::printf("median round, against direct calls that do what the library must (4096-byte records, read lines):\n");
  const bench::Spread writeRatio = PrintComparison("write, direct in 4096-byte calls", "MB/s", write[kTarsio], write[kLikeLibrary]);
  const bench::Spread readRatio = PrintComparison("read, direct with the read lines", "MB/s", read[kTarsio], read[kLikeLibrary]);
  std::printf("median round, against direct calls free of those rules (64 KB per SSL_write, no read lines):\n");
  PrintComparison("write (OPENSSL_write / SSL_write)", "MB/s", write[kTarsio], write[kDirect]);
  PrintComparison("read (OPENSSL_read / SSL_read)", "MB/s", read[kTarsio], read[kDirect]);
  std::printf("one read that finds no data (non-blocking socket, mean of a batch of 25, 120 rounds):\n");
  PrintComparison("  against direct with the read lines", "us", empty[kTarsio], empty[kLikeLibrary]);
  PrintComparison("  against direct without them", "us", empty[kTarsio], empty[kDirect]);
  std::vector<double> lineCost;
  for (size_t round = 0; round < empty[kDirect].size(); ++round)
    lineCost.push_back(empty[kLikeLibrary][round] - empty[kDirect][round]);
  std::printf("  the two read lines cost of each read, us: %s\n", bench::SpreadText(lineCost).c_str());
  PrintComparison("handshake as client (connect)", "ms", connect[kTarsio], connect[kDirect]);
  PrintComparison("handshake as server (accept)", "ms", accept[kTarsio], accept[kDirect]);

  const bench::Target target{bench::Target::AtLeast, 0.9};
  const bench::Verdict verdict =
      bench::JudgeAll({bench::Judge(writeRatio, target), bench::Judge(readRatio, target)});
  const std::string loadAfter = bench::MachineLoad();
  if (!loadAfter.empty()) std::printf("at the end: %s\n", loadAfter.c_str());
  const bool settled = bench::MedianSettled(WriteRatios(bulk), within) && bench::MedianSettled(ReadRatios(bulk), within);
  std::printf("the medians of the bulk ratios are%s known to within %.1f %% after %u rounds\n", settled ? "" : " not",
              within * 100, static_cast<unsigned>(bulk[kTarsio].size()));
  std::printf("throughput target: Tarsio's ratio to direct calls doing the same work %s, write and read;"
              " medians and middle halves write %.3f (%.3f to %.3f), read %.3f (%.3f to %.3f): %s\n",
              bench::TargetText(target).c_str(), writeRatio.median, writeRatio.lower, writeRatio.upper,
              readRatio.median, readRatio.lower, readRatio.upper, bench::VerdictText(verdict));
  SSL_CTX_free(directClient);
  SSL_CTX_free(directServer);
  return 0;
}
