// The secret a device proves itself with: 32 random bytes from the system's cryptographic
// source, written as hex. The server keeps only the token's SHA-256, so a copy of the board
// holds nothing that writes to it. A random token of this size needs no salt or slow hash:
// there is no guessable secret behind it to search for.
#pragma once

#include <string>

namespace scores {

class DeviceToken {
 public:
  // Throws std::runtime_error when the random source fails.
  static std::string New();
  // SHA-256 of the token, as 64 lowercase hex digits.
  static std::string Hash(const std::string& token);
};

}  // namespace scores
