/*
 * Makes device tokens and the hashes they are looked up by, both written as hex through one
 * helper; a failure in OpenSSL throws, so a buffer that was not filled is not returned.
 */
#include "server/DeviceToken.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace scores {

namespace {

constexpr size_t TOKEN_BYTES = 32;

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < count; ++i) {
    // High four bits first: the byte 0x3A becomes "3a", and 0x05 keeps its zero as "05".
    hex += DIGITS[bytes[i] >> 4];
    hex += DIGITS[bytes[i] & 0xF];
  }
  return hex;
}

}  // namespace

std::string DeviceToken::New() {
  unsigned char bytes[TOKEN_BYTES];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random source failed");
  return Hex(bytes, sizeof bytes);
}

std::string DeviceToken::Hash(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, length);
}

}  // namespace scores
