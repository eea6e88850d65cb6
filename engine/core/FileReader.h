// Reads a whole file into memory for the readers of content, scripts and fonts: a folder, an
// unreadable file or one larger than its reader allows is refused with a reason, never thrown.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FileReader {
 public:
  // The bytes of `file`; none, with `error` saying why ("is a folder, not a file"), when it
  // cannot be read or holds more than `maxBytes`. Pipes and devices are read up to the limit,
  // so that an endless one (/dev/zero) is refused rather than read for ever.
  static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes, std::string& error);
};

}  // namespace engine
