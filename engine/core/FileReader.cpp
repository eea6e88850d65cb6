#include "engine/core/FileReader.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr size_t CHUNK_BYTES = 64 * 1024;

}  // namespace

std::optional<std::string> FileReader::Read(const std::filesystem::path& file, size_t maxBytes, std::string& error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    error = "is a folder, not a file";
    return std::nullopt;
  }
  // The stream reports a failed read (EISDIR, EIO) through its bad bit; reading its buffer
  // directly, as a JSON parser would, throws from inside the library instead.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::string bytes;
  // A plain file says how long it is: one block for it, not a chain of ever larger copies.
  if (auto size = std::filesystem::file_size(file, ignored); !ignored && size <= maxBytes) bytes.reserve(size);
  std::string chunk(CHUNK_BYTES, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    size_t got = static_cast<size_t>(in.gcount());
    if (bytes.size() + got > maxBytes) {
      error = "is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(chunk.data(), got);
  }
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
