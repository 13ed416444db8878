#include "tls_context.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "passphrase.h"
#include "program_files.h"

namespace tarsio {

TlsContext& TlsContext::Instance() {
  static TlsContext context;
  return context;
}

namespace {

// Mixes 400 bytes from the run time's generator, seeded with the time, into OpenSSL's pool.
void SeedRandom() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  unsigned int values[100];
  for (unsigned int& value : values) value = static_cast<unsigned int>(std::rand());
  RAND_seed(values, sizeof values);
}

// Loads certificate and key of one side; -1 on any failure.
int LoadOwnCertificate(SSL_CTX* context, const std::string& directory, const SideFiles& files) {
  const std::string certificate = PathInDirectory(directory, files.certificate);
  const std::string key = PathInDirectory(directory, files.privateKey);
  if (certificate.empty() || key.empty()) return -1;
  if (SSL_CTX_use_certificate_file(context, certificate.c_str(), SSL_FILETYPE_PEM) <= 0) return -1;
  if (SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) <= 0) return -1;
  if (!SSL_CTX_check_private_key(context)) {
    std::printf("Private key does not match the certification public key\n");
    std::fflush(stdout);
    return -1;
  }
  return 1;
}

// Names the sessions of this server's context. OpenSSL resumes a session (a client that offers a
// session id or ticket) on a context that verifies its peers only when the context has a name: a
// resumed session keeps the client's certificate, so the name check of every accept still applies.
constexpr unsigned char kSessionIdContext[] = "Tarsio";

// Builds the context of one side; nullptr on failure.
SSL_CTX* CreateContext(int server, const std::string& directory, const std::string& caPath) {
  SSL_CTX* context = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
  if (!context) return nullptr;
  SSL_CTX_set_options(context, SSL_OP_NO_SSLv2 | SSL_OP_NO_SSLv3);
  // A write retried on a non-blocking socket may come from another buffer with the same bytes.
  SSL_CTX_set_mode(context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (server) SSL_CTX_set_session_id_context(context, kSessionIdContext, sizeof kSessionIdContext - 1);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // A missing CA file is not reported here: verification then fails at connect or accept.
  SSL_CTX_load_verify_locations(context, caPath.c_str(), nullptr);
  SSL_CTX_set_default_passwd_cb(context, PemPassphraseCallback);

  const SideFiles& files = server ? kServerFiles : kClientFiles;
  if (LoadOwnCertificate(context, directory, files) != 1) {
    SSL_CTX_free(context);
    return nullptr;
  }
  SeedRandom();
  if (server == 1) {
    STACK_OF(X509_NAME)* caNames = SSL_load_client_CA_file(caPath.c_str());
    if (!caNames) {
      SSL_CTX_free(context);
      return nullptr;
    }
    SSL_CTX_set_client_CA_list(context, caNames);
  }
  return context;
}

}  // namespace

int TlsContext::Init(int server) {
  if (IsInitialised()) return -1;
  const std::string directory = ProgramDirectory();
  const std::string caPath = PathInDirectory(directory, kCaFile);
  if (caPath.empty()) return -1;

  // No configuration file is read (not OPENSSL_CONF, not OpenSSL's default one): none belongs to
  // the program, and one would change what every context accepts and could load modules.
  OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_LOAD_SSL_STRINGS |
                       OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                   nullptr);
  SSL_CTX* context = CreateContext(server, directory, caPath);
  // Errors of a failed attempt must not show up in a later connection's diagnostics.
  ERR_clear_error();
  if (!context) return -1;

  context_ = context;
  flags_ = kInitialised | (server ? kServer : 0);
  return 1;
}

void TlsContext::Uninit() {
  if (!IsInitialised()) return;
  SSL_CTX_free(context_);
  context_ = nullptr;
  flags_ = 0;
}

}  // namespace tarsio
