/*
 * Keeps an RGBA8 image on the CPU and raises its version on each accepted change, so caches can
 * compare versions. The constructor goes through SetPixels, so a new texture is already at version
 * 2.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint8_t> pixels)
    : width(std::max(width, 1)), height(std::max(height, 1)), id(nextTextureId++) {
  SetPixels(std::move(pixels));
}

void Texture::SetPixels(std::vector<uint8_t> values) {
  size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (values.size() != expected) {
    if (!values.empty()) Log::Warning("Texture pixels of the wrong size; using white");
    values.assign(expected, 255);
  }
  rgba = std::move(values);
  ++version;
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Four bytes per pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  for (int c = 0; c < 4; ++c)
    rgba[at + static_cast<size_t>(c)] = static_cast<uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
  ++version;
}

std::shared_ptr<Texture> Texture::White() {
  static auto white = std::make_shared<Texture>(1, 1);
  return white;
}

}  // namespace engine
