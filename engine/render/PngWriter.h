// Writes RGBA8 images as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // Rows from the top. False when the file cannot be written.
  static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
