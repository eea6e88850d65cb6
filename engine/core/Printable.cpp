/*
 * Builds the escaped copy one byte at a time, so a multi-byte UTF-8 character becomes several \xNN
 * groups.
 */
#include "engine/core/Printable.h"

#include <cstdio>

namespace engine {

std::string Printable::Escape(std::string_view text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      // Room for four characters and the terminating zero: a line feed becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace engine
