// The device identifier: a keyed hash of the machine id and the user id.
//
// Design note: a plain fast hash (FNV and the like) of the machine id would be stable too, but
// it is not one-way, and the machine id is meant to stay on the machine. A keyed cryptographic
// hash with a key of our own is the usual way to derive an application's id from it, and
// SHA-256 is small enough to carry here without a new library.
#include "engine/platform/posix/DeviceIdentity.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

constexpr std::string_view KEY = "towline device identifier 1";
constexpr const char* MACHINE_ID_FILES[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
constexpr size_t BLOCK_SIZE = 64;
constexpr size_t IDENTIFIER_BYTES = 16;
constexpr const char* HEX_DIGITS = "0123456789abcdef";
static_assert(KEY.size() <= BLOCK_SIZE, "HMAC keys longer than a block would be hashed first");

constexpr std::array<uint32_t, 8> SHA256_START = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr std::array<uint32_t, 64> SHA256_ROUNDS = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void Compress(std::array<uint32_t, 8>& state, const unsigned char* block) {
  std::array<uint32_t, 64> w;
  for (size_t i = 0; i < 16; ++i)
    w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 |
           uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
  for (size_t i = 16; i < 64; ++i) {
    uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  auto [a, b, c, d, e, f, g, h] = state;
  for (size_t i = 0; i < 64; ++i) {
    uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                  SHA256_ROUNDS[i] + w[i];
    uint32_t t2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const std::array<uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
  for (size_t i = 0; i < 8; ++i) state[i] += worked[i];
}

std::string Sha256(std::string_view message) {
  std::string padded(message);
  padded += '\x80';
  while (padded.size() % BLOCK_SIZE != BLOCK_SIZE - 8) padded += '\0';
  const uint64_t bits = uint64_t(message.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8) padded += char(bits >> shift);
  std::array<uint32_t, 8> state = SHA256_START;
  for (size_t offset = 0; offset < padded.size(); offset += BLOCK_SIZE)
    Compress(state, reinterpret_cast<const unsigned char*>(padded.data() + offset));
  std::string digest;
  for (uint32_t word : state)
    for (int shift = 24; shift >= 0; shift -= 8) digest += char(word >> shift);
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view message) {
  std::string block(key);
  block.resize(BLOCK_SIZE, '\0');
  std::string inner = block;
  std::string outer = block;
  for (size_t i = 0; i < BLOCK_SIZE; ++i) {
    inner[i] ^= 0x36;
    outer[i] ^= 0x5c;
  }
  return Sha256(outer + Sha256(inner + std::string(message)));
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  size_t end = line.find_last_not_of(" \t\r");
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The machine id, or the host name on a system without one.
std::string MachineId() {
  for (const char* path : MACHINE_ID_FILES)
    if (std::string id = FirstLine(path); !id.empty()) return id;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier() { return IdentifierFor(MachineId(), getuid()); }

std::string DeviceIdentity::IdentifierFor(std::string_view machineId, unsigned userId) {
  const std::string digest = HmacSha256(KEY, std::string(machineId) + "\n" + std::to_string(userId));
  std::string hex;
  for (size_t i = 0; i < IDENTIFIER_BYTES; ++i) {
    auto byte = static_cast<unsigned char>(digest[i]);
    hex += HEX_DIGITS[byte >> 4];
    hex += HEX_DIGITS[byte & 0xf];
  }
  return hex;
}

}  // namespace engine
