// Writes RGBA8 images as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // Rows from the top. Empty when the whole file is written, else why not; a failed write
  // (a full disk) leaves no file under `file`, not even a partial one.
  static std::string Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
