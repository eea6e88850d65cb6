// Paints the built-in image shapes (circle, coin, key, lock, chest) procedurally: layers of
// signed-distance shapes with antialiased edges, composited into a square RGBA image.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {

class ShapePainter {
 public:
  // size × size × 4 bytes, rows top down, straight alpha; transparent for Plain and
  // RoundedRect, which need no image of their own.
  static std::vector<uint8_t> Paint(ImageShape shape, int size);
};

}  // namespace engine
