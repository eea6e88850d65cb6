/*
 * Encodes an RGBA image to PNG in memory, writes it to a part file and renames that to the final
 * name. The first error text goes back to the caller, and an empty string means success.
 */
#include "engine/render/PngWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

// The image is written under this name beside the final one and renamed once it is whole, so a
// reader never finds a cut-off PNG under the final name.
constexpr const char* PART_SUFFIX = ".part";

std::string WriteWhole(const std::filesystem::path& file, const unsigned char* bytes, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return std::string("cannot create ") + file.string() + ": " + std::strerror(errno);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Flushing forces buffered bytes out, so a full disk shows up here and not unnoticed in the
  // destructor.
  out.flush();
  if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
  out.close();
  if (out.fail()) return "cannot close " + file.string() + ": " + std::strerror(errno);
  return "";
}

}  // namespace

std::string PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // The casts make the product size_t: 30000 x 30000 x 4 is 3.6 billion, too much for an int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return "no image to write";
  if (file.has_parent_path()) {
    std::error_code ignored;
    // A failure here needs no report of its own, since creating the part file then fails with a
    // message.
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  int size = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size), &std::free);
  if (!png) return "cannot encode the image";
  std::filesystem::path part = file.string() + PART_SUFFIX;
  std::string error = WriteWhole(part, png.get(), static_cast<size_t>(size));
  std::error_code renamed;
  if (error.empty()) std::filesystem::rename(part, file, renamed);
  if (renamed) error = "cannot rename " + part.string() + " to " + file.string() + ": " + renamed.message();
  if (!error.empty()) {
    std::error_code ignored;
    // Removal errors are dropped so that the first error is the one returned.
    std::filesystem::remove(part, ignored);
  }
  return error;
}

}  // namespace engine
