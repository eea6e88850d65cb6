/*
 * Packs rectangles into one RGBA image along shelves, left to right and then downwards, and copies
 * pixels into them. Callers take a region from Allocate and hand it to WriteRgba or WriteCoverage,
 * which do no bounds check of their own. When Allocate returns nothing, Reset rebuilds the image,
 * and regions obtained before it no longer hold. Each write bumps the version, while the
 * generation moves only on a rebuild.
 */
#include "engine/ui/TextureAtlas.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/ui/ShapePainter.h"

namespace engine {

namespace {
constexpr ImageShape PAINTED[] = {ImageShape::Circle, ImageShape::Coin, ImageShape::Key, ImageShape::Lock,
                                  ImageShape::Chest};

// Generations count across every atlas of the process, so that one names one atlas's content.
uint64_t NextGeneration() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

TextureAtlas::TextureAtlas() { Initialise(INITIAL_SIZE, INITIAL_ROWS); }

void TextureAtlas::Initialise(int width, int height) {
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  ++atlas.version;
  generation = NextGeneration();
  shelfX = shelfY = shelfHeight = 0;
  // Always finds room, as the image was just emptied: the white block takes 8 texels across and
  // the five shapes 132 each, 668 of at least 1024, on one shelf.
  auto white = *Allocate(4, 4);
  std::vector<uint8_t> opaque(4 * 4 * 4, 255);
  WriteRgba(white, opaque.data());
  whiteTexel = {white.x + 2.0f, white.y + 2.0f};
  // Shapes without a picture of their own fall back to the white block.
  for (auto& region : shapes) region = white;
  for (ImageShape shape : PAINTED) {
    auto region = *Allocate(SHAPE_SIZE, SHAPE_SIZE);
    WriteRgba(region, ShapePainter::Paint(shape, SHAPE_SIZE).data());
    shapes[static_cast<int>(shape)] = region;
  }
}

AtlasRegion TextureAtlas::ShapeRegion(ImageShape shape) const { return shapes[static_cast<int>(shape)]; }

std::optional<AtlasRegion> TextureAtlas::Allocate(int width, int height) {
  int w = width + 2 * PADDING, h = height + 2 * PADDING;
  if (w > atlas.width || h > atlas.height) return std::nullopt;
  // Opens a new shelf below the tallest region of this one; the space left at its right end is not
  // revisited.
  if (shelfX + w > atlas.width) {
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
  }
  if (shelfY + h > atlas.height) return std::nullopt;
  AtlasRegion region{shelfX + PADDING, shelfY + PADDING, width, height};
  shelfX += w;
  shelfHeight = std::max(shelfHeight, h);
  return region;
}

void TextureAtlas::WriteRgba(const AtlasRegion& region, const uint8_t* rgba) {
  for (int row = 0; row < region.height; ++row)
    std::copy_n(rgba + static_cast<size_t>(row) * region.width * 4, region.width * 4,
                atlas.rgba.begin() + (static_cast<ptrdiff_t>(region.y + row) * atlas.width + region.x) * 4);
  ++atlas.version;
}

void TextureAtlas::WriteCoverage(const AtlasRegion& region, const unsigned char* coverage) {
  for (int row = 0; row < region.height; ++row) {
    uint8_t* out = &atlas.rgba[(static_cast<size_t>(region.y + row) * atlas.width + region.x) * 4];
    for (int col = 0; col < region.width; ++col, out += 4) {
      out[0] = out[1] = out[2] = 255;
      out[3] = coverage[static_cast<size_t>(row) * region.width + col];
    }
  }
  ++atlas.version;
}

void TextureAtlas::Reset() {
  // 1024 × 256 becomes 1024 square, then 2048 square; after that the size stays and only the
  // content starts over.
  int size = atlas.height < atlas.width ? atlas.width : std::min(atlas.width * 2, MAX_SIZE);
  Initialise(size, size);
}

}  // namespace engine
