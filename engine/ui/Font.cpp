#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

Font::Font() : info(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = font->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(font->info.get(), font->data.data(), offset)) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  return font;
}

float Font::Scale(float pixelHeight) const { return stbtt_ScaleForPixelHeight(info.get(), pixelHeight); }

Font::LineMetrics Font::Metrics(float pixelHeight) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
  float s = Scale(pixelHeight);
  return {ascent * s, -descent * s, gap * s};
}

int Font::GlyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float pixelHeight) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &bearing);
  return advance * Scale(pixelHeight);
}

float Font::Kerning(int left, int right, float pixelHeight) const {
  return stbtt_GetGlyphKernAdvance(info.get(), left, right) * Scale(pixelHeight);
}

Font::Bitmap Font::Rasterise(int glyph, float pixelHeight) const {
  float s = Scale(pixelHeight);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info.get(), glyph, s, s, &x0, &y0, &x1, &y1);
  Bitmap bitmap;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  bitmap.left = x0;
  bitmap.top = -y0;
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
  stbtt_MakeGlyphBitmap(info.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, s, s, glyph);
  return bitmap;
}

}  // namespace engine
