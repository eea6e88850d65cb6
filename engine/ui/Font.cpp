/*
 * Loads a TrueType file and answers metric, kerning and bitmap requests in pixels through
 * stb_truetype. Load passes the bytes through FontCheck before the library parses them, because
 * the library follows the file's offsets without bounds checks. The library's font info points
 * into `data`, so that vector must not change while the font lives. Queries by glyph index test
 * IsGlyph first and give zero or an empty bitmap for a glyph the font lacks.
 */
#include "engine/ui/Font.h"

#include "engine/core/FileReader.h"
#include "engine/ui/FontCheck.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

// Far above any interface font; a larger file is refused unread.
constexpr size_t MAX_FONT_BYTES = 64 * 1024 * 1024;
// A glyph bitmap is at most this many pixels on a side: a damaged outline's box must not
// become a bitmap of gigabytes.
constexpr int MAX_GLYPH_PIXELS = 4096;

}  // namespace

Font::Font() : info(std::make_unique<stbtt_fontinfo>()) {}
// Defined here, where stbtt_fontinfo is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::string why;
  auto bytes = FileReader::Read(path, MAX_FONT_BYTES, why);
  if (!bytes) {
    error = path + " " + why;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data.assign(bytes->begin(), bytes->end());
  if (std::string problem = FontCheck::Problem(font->data); !problem.empty()) {
    error = path + " " + problem;
    return nullptr;
  }
  if (!stbtt_InitFont(font->info.get(), font->data.data(), 0)) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  // Kerning comes from the checked kern table; the library's GPOS reader is not bounds-safe.
  font->info->gpos = 0;
  return font;
}

bool Font::IsGlyph(int glyph) const { return glyph >= 0 && glyph < info->numGlyphs; }

float Font::Scale(float pixelHeight) const { return stbtt_ScaleForPixelHeight(info.get(), pixelHeight); }

Font::LineMetrics Font::Metrics(float pixelHeight) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
  float s = Scale(pixelHeight);
  // The file stores descent as a negative number, so its sign is flipped. With ascent 1500,
  // descent -500 and a height of 20 pixels the scale is 0.01, giving 15 above the baseline and 5
  // below.
  return {ascent * s, -descent * s, gap * s};
}

int Font::GlyphIndex(char32_t codepoint) const {
  int glyph = stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
  return IsGlyph(glyph) ? glyph : 0;
}

float Font::Advance(int glyph, float pixelHeight) const {
  if (!IsGlyph(glyph)) return 0.0f;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &bearing);
  return advance * Scale(pixelHeight);
}

float Font::Kerning(int left, int right, float pixelHeight) const {
  if (!IsGlyph(left) || !IsGlyph(right)) return 0.0f;
  return stbtt_GetGlyphKernAdvance(info.get(), left, right) * Scale(pixelHeight);
}

Font::Bitmap Font::Rasterise(int glyph, float pixelHeight) const {
  if (!IsGlyph(glyph)) return {};
  float s = Scale(pixelHeight);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info.get(), glyph, s, s, &x0, &y0, &x1, &y1);
  Bitmap bitmap;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  bitmap.left = x0;
  // The box's y grows downwards from the baseline: y0 = -12 and y1 = 3 give a height of 15 and a
  // top of 12.
  bitmap.top = -y0;
  // A space has no outline and ends here; its width still comes from Advance.
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  // Tested before the buffer is sized, so an oversized glyph is simply not drawn.
  if (bitmap.width > MAX_GLYPH_PIXELS || bitmap.height > MAX_GLYPH_PIXELS) return {};
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
  stbtt_MakeGlyphBitmap(info.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, s, s, glyph);
  return bitmap;
}

}  // namespace engine
