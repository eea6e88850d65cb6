// One TrueType font file read with stb_truetype: metrics and glyph bitmaps at a pixel size.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class Font {
 public:
  ~Font();
  // None when the file cannot be read, is no TrueType font or fails the checks that keep
  // the font reader inside the file; `error` says why.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

  struct LineMetrics {
    float ascent;   // pixels above the baseline
    float descent;  // pixels below the baseline (positive)
    float lineGap;
  };
  LineMetrics Metrics(float pixelHeight) const;
  // 0 when the font has no glyph for the code point.
  int GlyphIndex(char32_t codepoint) const;
  float Advance(int glyph, float pixelHeight) const;
  float Kerning(int left, int right, float pixelHeight) const;

  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen position to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<unsigned char> coverage;  // width × height, rows top down
  };
  Bitmap Rasterise(int glyph, float pixelHeight) const;

 private:
  Font();
  float Scale(float pixelHeight) const;
  // A glyph the font has: character maps may name glyphs past the last.
  bool IsGlyph(int glyph) const;

  std::vector<unsigned char> data;
  std::unique_ptr<stbtt_fontinfo> info;
};

}  // namespace engine
