/*
 * Holds a label's settings and turns its text into textured quads. The property setters store a
 * value and call MarkChanged; the layout is rebuilt only in LayOut, when the settings differ from
 * those the cached one was built with. Populate and AppliedFontSize share that cache, while
 * PreferredSize measures without it. Sizes are kept in reference units and laid out in whole
 * pixels.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr glm::vec4 SELECTION_COLOR{0.55f, 0.7f, 1.0f, 0.6f};
constexpr float CARET_WIDTH = 0.06f;  // of the pixel size

// At least one pixel, so that a font size of 0 still gives a usable pixel size.
int ToPixels(float units, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

}  // namespace

Text::Text() { SetRaycastTarget(false); }

// The caret, the highlight and the cached layout are left out: a copy starts with neither shown,
// and its first LayOut builds a layout of its own.
Text::Text(const Text& other)
    : Graphic(other),
      text(other.text),
      fontSize(other.fontSize),
      minFontSize(other.minFontSize),
      alignment(other.alignment),
      wrap(other.wrap),
      overflow(other.overflow),
      bold(other.bold),
      lineSpacing(other.lineSpacing) {}

Text::~Text() = default;

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  MarkChanged();
}

void Text::SetFontSize(float value) {
  fontSize = std::max(0.0f, value);
  MarkChanged();
}

void Text::SetMinFontSize(float value) {
  minFontSize = std::max(0.0f, value);
  MarkChanged();
}

void Text::SetAlignment(TextAnchor value) {
  alignment = value;
  MarkChanged();
}

void Text::SetWrap(bool value) {
  wrap = value;
  MarkChanged();
}

void Text::SetOverflow(TextOverflow value) {
  overflow = value;
  MarkChanged();
}

void Text::SetBold(bool value) {
  bold = value;
  MarkChanged();
}

void Text::SetLineSpacing(float value) {
  lineSpacing = std::max(0.0f, value);
  MarkChanged();
}

void Text::SetCaret(bool visible, bool selected) {
  // Unchanged flags return early, so repeated calls do not mark the label changed.
  if (visible == caretVisible && selected == selectionVisible) return;
  caretVisible = visible;
  selectionVisible = selected;
  MarkChanged();
}

void Text::SetFontPaths(std::string regular, std::string boldPath) {
  GlyphCache::SetFontPaths(std::move(regular), std::move(boldPath));
}

const TextLayout& Text::LayOut(glm::vec2 rectPixels, glm::vec2 pixelsPerUnit) {
  TextLayout::Settings settings{text,
                                rectPixels,
                                ToPixels(fontSize, pixelsPerUnit.y),
                                ToPixels(minFontSize, pixelsPerUnit.y),
                                alignment,
                                wrap,
                                overflow,
                                bold,
                                lineSpacing};
  // The returned reference lasts only until a call with other settings replaces the layout.
  if (!layout || !(layout->settings == settings))
    layout = std::make_unique<TextLayout>(TextLayout::Build(settings, UiSystem::Current().Glyphs()));
  return *layout;
}

float Text::AppliedFontSize() {
  auto frame = RectTransform::FrameOf(&GetTransform());
  // At 1.5 pixels per unit, 24 applied pixels are 16 units.
  return static_cast<float>(LayOut(frame.rect.Size(), frame.childScale).pixels) / frame.childScale.y;
}

glm::vec2 Text::PreferredSize() {
  glm::vec2 scale = RectTransform::FrameOf(&GetTransform()).childScale;
  int pixels = ToPixels(fontSize, scale.y);
  return TextLayout::Measure(text, pixels, bold, lineSpacing, UiSystem::Current().Glyphs()) / scale;
}

void Text::Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) {
  const TextLayout& l = LayOut(rect.Size(), pixelsPerUnit);
  glm::vec2 topLeft{rect.Min.x, rect.Max.y};
  // Layout y runs down from the top and screen y runs up, so offsets are subtracted. With the top
  // at 500, a caret baseline of 40, ascent 30 and descent 10, the line spans 490 down to 450.
  float lineTop = topLeft.y - (l.caret.y - l.ascent), lineBottom = topLeft.y - (l.caret.y + l.descent);
  auto solid = [&](float x0, float x1, glm::vec4 c) {
    glm::vec2 white = mesh.Atlas().WhiteTexel();
    auto quad = UiPolygon::Quad({{x0, lineBottom}, {x1, lineTop}}, white, white);
    quad.ClipToRect(rect);
    mesh.Add(quad, c);
  };
  // Added ahead of the glyphs so that they come on top of it.
  if (selectionVisible && !l.glyphs.empty())
    solid(topLeft.x + l.glyphs.front().pen.x, topLeft.x + l.caret.x,
          SELECTION_COLOR * glm::vec4(1.0f, 1.0f, 1.0f, color.a));
  for (const auto& placed : l.glyphs) {
    const Glyph* g = mesh.Glyphs().Find(mesh.Atlas(), bold, placed.codepoint, l.pixels);
    // A glyph that is not found leaves its gap, since the layout has already fixed the other pens.
    if (!g) continue;
    float x = topLeft.x + placed.pen.x + static_cast<float>(g->left);
    float y = topLeft.y - placed.pen.y + static_cast<float>(g->top);
    const AtlasRegion& r = g->region;
    auto quad = UiPolygon::Quad({{x, y - static_cast<float>(r.height)}, {x + static_cast<float>(r.width), y}},
                                {r.x, r.y + r.height}, {r.x + r.width, r.y});
    quad.ClipToRect(rect);
    mesh.Add(quad, color);
  }
  if (caretVisible) {
    float x = topLeft.x + l.caret.x;
    // 48 pixels give 2.88, rounded to 3; very small sizes still get one pixel.
    solid(x, x + std::max(1.0f, std::round(static_cast<float>(l.pixels) * CARET_WIDTH)), color);
  }
}

}  // namespace engine
