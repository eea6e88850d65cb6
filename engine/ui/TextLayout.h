// Where each character of a label goes: lines broken and aligned inside a box, at the
// largest whole pixel size that fits when the label shrinks. Positions are pixels from the
// box's top-left corner, y down, baselines for y.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace engine {

class GlyphCache;

struct TextLayout {
  // Larger sizes are drawn at this one: a glyph must fit the atlas many times over.
  static constexpr int MAX_PIXELS = 512;

  struct Settings {
    std::string text;
    glm::vec2 box{0.0f};  // pixels
    int pixels = 0;       // the size asked for
    int minPixels = 1;    // the smallest size shrinking may reach
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Shrink;
    bool bold = false;
    float lineSpacing = 1.0f;
    bool operator==(const Settings&) const = default;
  };
  struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // x of the pen, y of the baseline
  };

  Settings settings;
  int pixels = 0;  // the size laid out at
  std::vector<PlacedGlyph> glyphs;
  glm::vec2 caret{0.0f};  // the pen after the last character
  float ascent = 0.0f;
  float descent = 0.0f;
  glm::vec2 extent{0.0f};  // widest line and block height, pixels

  static TextLayout Build(const Settings& settings, GlyphCache& glyphs);
  // Widest line and block height of `text` with one line per "\n", pixels.
  static glm::vec2 Measure(const std::string& text, int pixels, bool bold, float lineSpacing, GlyphCache& glyphs);
  // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
  static std::u32string Decode(const std::string& utf8);
};

}  // namespace engine
