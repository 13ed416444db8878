/*
 * Decides whether a certificate's subject carries an expected common name. The name is fetched as
 * raw bytes with a length and compared without regard to ASCII case.
 */
#include "peer_name.h"

#include <cstring>

namespace tarsio {

namespace {

constexpr int kMaxCommonNameBytes = 256;

// Only A to Z are folded, so the result does not depend on the locale and other bytes must match
// exactly.
char FoldAsciiCase(unsigned char c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

bool EqualIgnoringAsciiCase(const unsigned char* name, int length, const char* expected) {
  if (length != static_cast<int>(std::strlen(expected))) return false;
  for (int i = 0; i < length; ++i) {
    if (FoldAsciiCase(name[i]) != FoldAsciiCase(static_cast<unsigned char>(expected[i]))) return false;
  }
  return true;
}

}  // namespace

bool CommonNameMatches(X509* certificate, const char* expected) {
  X509_NAME* subject = X509_get_subject_name(certificate);
  // The search from -1 finds the first common name; any further ones in the subject are not
  // considered.
  const int index = subject ? X509_NAME_get_index_by_NID(subject, NID_commonName, -1) : -1;
  if (index < 0) return false;
  const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
  const int length = ASN1_STRING_length(data);
  if (length <= 0 || length > kMaxCommonNameBytes) return false;
  // The whole stored name is compared, so a longer name or one with an embedded NUL
  // ("TarsioSrv\0...") never matches.
  return EqualIgnoringAsciiCase(ASN1_STRING_get0_data(data), length, expected);
}

}  // namespace tarsio
