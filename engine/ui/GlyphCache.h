// The interface's fonts (regular and bold) and their glyphs in the atlas, rasterised at
// whole pixel sizes on first use. Laying text out needs the fonts alone, so a run that
// never draws never makes the atlas. Without a loadable font it logs one warning and lays text
// out with a fixed advance and no glyph images, so headless runs never depend on fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Font.h"
#include "engine/ui/TextureAtlas.h"

namespace engine {

struct Glyph {
  AtlasRegion region;
  int left = 0;  // pixels from the pen position to the image's left edge
  int top = 0;   // pixels from the baseline up to the image's top edge
};

class GlyphCache {
 public:
  static constexpr const char* DEFAULT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* DEFAULT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Fixed metrics without a font, in fractions of the pixel size.
  static constexpr float FALLBACK_ADVANCE = 0.55f;
  static constexpr float FALLBACK_ASCENT = 0.8f;
  static constexpr float FALLBACK_DESCENT = 0.2f;

  GlyphCache() = default;
  ~GlyphCache();

  // Empty paths fall back to $TOWLINE_FONT / $TOWLINE_FONT_BOLD, then DejaVu Sans.
  static void SetFontPaths(std::string regular, std::string bold);

  bool HasFont();
  Font::LineMetrics Metrics(bool bold, int pixels);
  float Advance(bool bold, char32_t codepoint, int pixels);
  float Kerning(bool bold, char32_t left, char32_t right, int pixels);
  // The glyph's image, rasterised into `atlas` (always the same one) on first use; none for
  // blank glyphs and without a font. May reset the atlas when it is full.
  const Glyph* Find(TextureAtlas& atlas, bool bold, char32_t codepoint, int pixels);

 private:
  void Load();
  const Font* FontFor(bool bold);

  bool loaded = false;
  std::unique_ptr<Font> regular;
  std::unique_ptr<Font> bold;
  uint64_t cachedGeneration = 0;
  std::unordered_map<uint64_t, std::unique_ptr<Glyph>> glyphs;  // null entry: blank glyph
};

}  // namespace engine
