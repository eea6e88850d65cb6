/*
 * Places a label's characters in a box, in pixels with y down from the box's top. Build decodes
 * the text, measures each character and breaks lines, repeating the last two steps at other sizes
 * when a shrinking label does not fit; then it aligns the lines and records a pen position per
 * character. Advances and kerning are indexed like the decoded text, and lines are index ranges
 * into it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphCache.h"

namespace engine {

namespace {

constexpr float FIT_TOLERANCE = 0.5f;  // pixels a line may exceed its box by rounding alone

struct Line {
  size_t begin;
  size_t end;  // one past the last character shown
  float width;
};

// Advances and kerning of one label at one size, computed once per size.
struct Metrics {
  std::vector<float> advance;  // of each character
  std::vector<float> kerning;  // between each character and the one before
  float ascent, descent, lineHeight;
};

Metrics Measure(const std::u32string& text, int pixels, bool bold, float lineSpacing, GlyphCache& glyphs) {
  Metrics m;
  auto line = glyphs.Metrics(bold, pixels);
  m.ascent = line.ascent;
  m.descent = line.descent;
  m.lineHeight = (line.ascent + line.descent + line.lineGap) * lineSpacing;
  m.advance.resize(text.size());
  m.kerning.assign(text.size(), 0.0f);
  for (size_t i = 0; i < text.size(); ++i) {
    m.advance[i] = glyphs.Advance(bold, text[i], pixels);
    if (i > 0 && text[i - 1] != U'\n') m.kerning[i] = glyphs.Kerning(bold, text[i - 1], text[i], pixels);
  }
  return m;
}

// Spaces at the end do not count, so they shift neither centred nor right-aligned lines. The first
// character's kerning is dropped because its partner is not on this line.
float WidthOf(const Metrics& m, const std::u32string& text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == U' ') --end;
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) w += m.advance[i] + (i > begin ? m.kerning[i] : 0.0f);
  return w;
}

// One paragraph broken greedily at spaces, or anywhere inside a word longer than a line.
void BreakParagraph(const std::u32string& text, const Metrics& m, size_t begin, size_t end, float maxWidth,
                    std::vector<Line>& lines) {
  size_t pos = begin;
  // Runs at least once, so an empty paragraph still gives a line.
  do {
    float width = 0.0f;
    size_t lastSpace = std::u32string::npos, i = pos, lineEnd = end, next = end;
    for (; i < end; ++i) {
      if (text[i] == U' ') lastSpace = i;
      float step = m.advance[i] + (i > pos ? m.kerning[i] : 0.0f);
      // A space never forces a break, and i > pos keeps at least one character on each line, so
      // the loop advances. With 10-pixel characters and a width of 50, "abc def" reaches 50 at d
      // and 60 at e, so the line ends at index 3 and the next begins at 4.
      if (width + step > maxWidth + FIT_TOLERANCE && i > pos && text[i] != U' ') {
        bool atSpace = lastSpace != std::u32string::npos && lastSpace > pos;
        lineEnd = atSpace ? lastSpace : i;
        next = atSpace ? lastSpace + 1 : i;
        break;
      }
      width += step;
    }
    lines.push_back({pos, lineEnd, WidthOf(m, text, pos, lineEnd)});
    pos = next;
  } while (pos < end);
}

std::vector<Line> BreakLines(const std::u32string& text, const Metrics& m, bool wrap, float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  // Text ending in a newline gives a last empty line and empty text gives one line, so the result
  // is never empty; BlockHeight's lineCount - 1 relies on that.
  for (;;) {
    size_t end = text.find(U'\n', begin);
    size_t stop = end == std::u32string::npos ? text.size() : end;
    if (wrap)
      BreakParagraph(text, m, begin, stop, maxWidth, lines);
    else
      lines.push_back({begin, stop, WidthOf(m, text, begin, stop)});
    if (end == std::u32string::npos) break;
    begin = end + 1;
  }
  return lines;
}

float BlockHeight(const Metrics& m, size_t lineCount) {
  return static_cast<float>(lineCount - 1) * m.lineHeight + m.ascent + m.descent;
}

bool Fits(const std::vector<Line>& lines, const Metrics& m, glm::vec2 box) {
  if (BlockHeight(m, lines.size()) > box.y + FIT_TOLERANCE) return false;
  return std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width <= box.x + FIT_TOLERANCE; });
}

// Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

std::u32string TextLayout::Decode(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 0x2) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      // Only one byte is skipped, so decoding can pick up again at the very next one.
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

glm::vec2 TextLayout::Measure(const std::string& text, int pixels, bool bold, float lineSpacing, GlyphCache& glyphs) {
  auto codepoints = Decode(text);
  pixels = std::clamp(pixels, 1, MAX_PIXELS);
  auto m = engine::Measure(codepoints, pixels, bold, lineSpacing, glyphs);
  auto lines = BreakLines(codepoints, m, false, 0.0f);
  float width = 0.0f;
  for (auto& l : lines) width = std::max(width, l.width);
  return {width, BlockHeight(m, lines.size())};
}

TextLayout TextLayout::Build(const Settings& settings, GlyphCache& glyphs) {
  TextLayout layout;
  // Kept as passed, before any clamping, because Text::LayOut compares it with its next settings.
  layout.settings = settings;
  auto text = Decode(settings.text);
  int pixels = std::clamp(settings.pixels, 1, MAX_PIXELS);
  auto m = engine::Measure(text, pixels, settings.bold, settings.lineSpacing, glyphs);
  auto lines = BreakLines(text, m, settings.wrap, settings.box.x);
  if (settings.overflow == TextOverflow::Shrink && !Fits(lines, m, settings.box)) {
    // The largest size that fits, found by halving; the minimum when none does.
    int lo = std::clamp(settings.minPixels, 1, pixels), hi = pixels - 1, best = lo;
    // Halving assumes that when a size fits, smaller ones do too. From 40 with a minimum of 10 it
    // tries 24 first, then 32 if that fits or 16 if not. A minimum of 40 or more leaves an empty
    // range, so 40 stays.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      auto mm = engine::Measure(text, mid, settings.bold, settings.lineSpacing, glyphs);
      if (Fits(BreakLines(text, mm, settings.wrap, settings.box.x), mm, settings.box)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    pixels = best;
    m = engine::Measure(text, pixels, settings.bold, settings.lineSpacing, glyphs);
    lines = BreakLines(text, m, settings.wrap, settings.box.x);
  }
  layout.pixels = pixels;
  layout.ascent = m.ascent;
  layout.descent = m.descent;
  float height = BlockHeight(m, lines.size());
  // A centred block higher than the box gets a negative top and sticks out equally above and
  // below.
  float top = Row(settings.alignment) == 0 ? 0.0f
              : Row(settings.alignment) == 1 ? (settings.box.y - height) * 0.5f
                                             : settings.box.y - height;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    int column = Column(settings.alignment);
    float x = column == 0 ? 0.0f : column == 1 ? (settings.box.x - line.width) * 0.5f : settings.box.x - line.width;
    glm::vec2 pen{std::round(x), std::round(top + m.ascent + static_cast<float>(li) * m.lineHeight)};
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen.x += m.kerning[i];
      // Only the stored position is rounded; pen.x keeps its fraction so that rounding errors do
      // not add up along the line.
      layout.glyphs.push_back({text[i], {std::round(pen.x), pen.y}});
      pen.x += m.advance[i];
    }
    // Overwritten for each line, so it ends up after the last character of the last line, trailing
    // spaces included.
    layout.caret = pen;
    layout.extent.x = std::max(layout.extent.x, line.width);
  }
  layout.extent.y = height;
  return layout;
}

}  // namespace engine
