// The one RGBA atlas of the interface: a white block for plain quads, the built-in shapes,
// and glyphs added as text needs them, packed in shelves. It starts as a strip a quarter of a
// square high, which holds what a run's menus and HUD show (a window run's drive fills about
// 190 of its 256 rows), so that neither the game nor the driver keeps a square of pixels it
// never uses. When it is full it becomes the square, then grows once, then starts over; each
// time its generation changes and everything placed in it must be placed again.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Texels, origin top-left.
struct AtlasRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class TextureAtlas {
 public:
  static constexpr int INITIAL_SIZE = 1024;  // texels across, and the rows of the square
  static constexpr int INITIAL_ROWS = 256;
  static constexpr int MAX_SIZE = 2048;
  static constexpr int SHAPE_SIZE = 128;  // texels per side of a built-in shape
  static constexpr int PADDING = 2;       // transparent texels around every region

  TextureAtlas();

  const UiAtlas& Data() const { return atlas; }
  glm::vec2 Size() const { return {static_cast<float>(atlas.width), static_cast<float>(atlas.height)}; }
  // Never the same for two atlases of the process, nor for two contents of one, so that what
  // is placed in an atlas can be remembered by the generation alone.
  uint64_t Generation() const { return generation; }
  // A point (texels) whose filtered neighbourhood is opaque white.
  glm::vec2 WhiteTexel() const { return whiteTexel; }
  // The square image of a shape with one (Circle and the icons).
  AtlasRegion ShapeRegion(ImageShape shape) const;

  // Room for width × height texels; none when the atlas is full.
  std::optional<AtlasRegion> Allocate(int width, int height);
  // White texels with `coverage` (width × height bytes) as alpha.
  void WriteCoverage(const AtlasRegion& region, const unsigned char* coverage);
  // A picture: width × height × 4 bytes, rows top down, straight alpha.
  void WriteRgba(const AtlasRegion& region, const uint8_t* rgba);
  // Becomes the square, grows (once) or clears, then repaints the white block and the shapes.
  void Reset();

 private:
  void Initialise(int width, int height);

  UiAtlas atlas;
  uint64_t generation = 0;
  glm::vec2 whiteTexel{0.0f};
  AtlasRegion shapes[7];
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace engine
