// An RGBA8 image for materials; rows run bottom to top as OpenGL reads them. Every change
// raises the version so the GPU copy is refreshed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
 public:
  // Pixels default to opaque white; a pixel buffer of the wrong size is refused (white).
  Texture(int width, int height, std::vector<uint8_t> rgba = {});

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<uint8_t>& Pixels() const { return rgba; }
  void SetPixel(int x, int y, glm::vec4 color);
  void SetPixels(std::vector<uint8_t> values);

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  uint64_t Id() const { return id; }
  uint64_t Version() const { return version; }

  // A shared 1 × 1 white texture, what an untextured material samples.
  static std::shared_ptr<Texture> White();

 private:
  int width;
  int height;
  std::vector<uint8_t> rgba;
  uint64_t id;
  uint64_t version = 1;
};

}  // namespace engine
