/*
 * Loads the fonts on the first query and answers metrics, advances and kerning from them, or from
 * fixed fractions when there is no font. Find alone touches the atlas: it looks a glyph up by
 * weight, code point and size, and on a miss rasterises it, copies its coverage into a new region
 * and keeps the entry. Entries stand for one atlas generation, so a reset empties the map. Font
 * paths are shared by all caches and must be set before a cache's first query, as each loads once.
 */
#include "engine/ui/GlyphCache.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct FontPaths {
  std::string regular;
  std::string bold;
};

FontPaths& Configured() {
  static FontPaths paths;
  return paths;
}

std::string Choose(const std::string& configured, const char* variable, const char* fallback) {
  if (!configured.empty()) return configured;
  // An unset variable and an empty one both fall through to the fallback.
  if (const char* env = std::getenv(variable); env && *env) return env;
  return fallback;
}

// Bit 63 holds the weight, the bits from 32 up the pixel size and the low 32 the code point, so
// bold 'A' at 16 pixels is 0x8000001000000041.
uint64_t Key(bool bold, char32_t codepoint, int pixels) {
  return (static_cast<uint64_t>(bold) << 63) | (static_cast<uint64_t>(pixels & 0x7fff) << 32) | codepoint;
}

// A named regular font without a named bold one serves for bold text too.
std::string BoldPath(const std::string& regularPath) {
  auto& paths = Configured();
  if (!paths.bold.empty()) return paths.bold;
  if (const char* env = std::getenv("TOWLINE_FONT_BOLD"); env && *env) return env;
  return regularPath == GlyphCache::DEFAULT_REGULAR ? GlyphCache::DEFAULT_BOLD : regularPath;
}

}  // namespace

GlyphCache::~GlyphCache() = default;

void GlyphCache::SetFontPaths(std::string regularPath, std::string boldPath) {
  Configured() = {std::move(regularPath), std::move(boldPath)};
}

void GlyphCache::Load() {
  // Set before trying, so a failed load is neither repeated nor logged again on each query.
  loaded = true;
  std::string error;
  std::string regularPath = Choose(Configured().regular, "TOWLINE_FONT", DEFAULT_REGULAR);
  regular = Font::Load(regularPath, error);
  if (!regular) {
    Log::Warning("No interface font could be loaded (" + error + "); text is laid out without glyphs");
    return;
  }
  std::string boldPath = BoldPath(regularPath);
  // With one file for both weights `bold` stays null and FontFor gives the regular font.
  if (boldPath == regularPath) return;
  bold = Font::Load(boldPath, error);
  if (!bold) Log::Warning("The bold interface font could not be loaded (" + error + "); bold text uses the regular font");
}

bool GlyphCache::HasFont() {
  if (!loaded) Load();
  return regular != nullptr;
}

const Font* GlyphCache::FontFor(bool wantBold) {
  if (!HasFont()) return nullptr;
  return wantBold && bold ? bold.get() : regular.get();
}

Font::LineMetrics GlyphCache::Metrics(bool wantBold, int pixels) {
  if (auto* font = FontFor(wantBold)) return font->Metrics(static_cast<float>(pixels));
  return {FALLBACK_ASCENT * pixels, FALLBACK_DESCENT * pixels, 0.0f};
}

float GlyphCache::Advance(bool wantBold, char32_t codepoint, int pixels) {
  if (auto* font = FontFor(wantBold)) return font->Advance(font->GlyphIndex(codepoint), static_cast<float>(pixels));
  return FALLBACK_ADVANCE * pixels;
}

float GlyphCache::Kerning(bool wantBold, char32_t left, char32_t right, int pixels) {
  auto* font = FontFor(wantBold);
  if (!font) return 0.0f;
  return font->Kerning(font->GlyphIndex(left), font->GlyphIndex(right), static_cast<float>(pixels));
}

const Glyph* GlyphCache::Find(TextureAtlas& atlas, bool wantBold, char32_t codepoint, int pixels) {
  auto* font = FontFor(wantBold);
  if (!font) return nullptr;
  if (cachedGeneration != atlas.Generation()) {
    glyphs.clear();
    cachedGeneration = atlas.Generation();
  }
  // Keyed by the font really used: without a bold font, bold and regular text share one entry.
  uint64_t key = Key(wantBold && bold, codepoint, pixels);
  // A stored null is a hit too, which saves rasterising a blank glyph again.
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second.get();
  auto bitmap = font->Rasterise(font->GlyphIndex(codepoint), static_cast<float>(pixels));
  // A glyph too big for even an empty atlas is left blank rather than reset the atlas for it.
  int largest = TextureAtlas::MAX_SIZE / 2;
  if (bitmap.coverage.empty() || bitmap.width > largest || bitmap.height > largest)
    return glyphs.emplace(key, nullptr).first->second.get();
  auto region = atlas.Allocate(bitmap.width, bitmap.height);
  if (!region) {
    if (atlas.Data().width >= TextureAtlas::MAX_SIZE)
      Log::Warning("The interface atlas is full; its glyphs are rasterised again");
    atlas.Reset();
    // Glyph pointers from earlier Find calls die here, so callers must not keep them across calls.
    glyphs.clear();
    cachedGeneration = atlas.Generation();
    region = atlas.Allocate(bitmap.width, bitmap.height);
    if (!region) return nullptr;
  }
  atlas.WriteCoverage(*region, bitmap.coverage.data());
  auto glyph = std::make_unique<Glyph>(Glyph{*region, bitmap.left, bitmap.top});
  return glyphs.emplace(key, std::move(glyph)).first->second.get();
}

}  // namespace engine
