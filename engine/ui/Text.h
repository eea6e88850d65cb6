// A text label on stb_truetype (DejaVu Sans unless a setting names another font): size,
// alignment, colour, wrapping, and text that stays inside its rectangle. A label too long
// for its rectangle shrinks (down to a minimum size) and whatever still does not fit is cut
// at the rectangle's edges. Labels take no pointer presses unless asked to.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// Shrink: smaller until it fits, then cut. Clip: keep the size and cut.
enum class TextOverflow { Shrink, Clip };

struct TextLayout;

class Text : public Graphic {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  const std::string& GetText() const { return text; }
  // UTF-8.
  void SetText(std::string value);
  // Reference units (the height of a line before line spacing).
  float FontSize() const { return fontSize; }
  void SetFontSize(float value);
  // The smallest size a shrinking label goes down to, reference units.
  float MinFontSize() const { return minFontSize; }
  void SetMinFontSize(float value);
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor value);
  // Breaks lines at spaces (a word longer than a line breaks anywhere); else one line per "\n".
  bool Wrap() const { return wrap; }
  void SetWrap(bool value);
  TextOverflow Overflow() const { return overflow; }
  void SetOverflow(TextOverflow value);
  bool Bold() const { return bold; }
  void SetBold(bool value);
  // Multiplies the font's line height.
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value);

  // The size the label is drawn at after shrinking, reference units, as laid out now.
  float AppliedFontSize();
  // Width and height of the text on one line per "\n" at FontSize, reference units.
  glm::vec2 PreferredSize();

  // The font files every label uses; an empty bold path uses the regular font. Without a
  // call, $TOWLINE_FONT (and $TOWLINE_FONT_BOLD) or DejaVu Sans. Takes effect for fonts
  // loaded afterwards (the next engine).
  static void SetFontPaths(std::string regular, std::string bold = "");

 protected:
  void Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) override;

 private:
  friend class InputField;
  const TextLayout& LayOut(glm::vec2 rectPixels, glm::vec2 pixelsPerUnit);
  // An input field's caret after the last character, and its select-all highlight.
  void SetCaret(bool visible, bool selected);

  std::string text;
  float fontSize = 48.0f;
  float minFontSize = 12.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  TextOverflow overflow = TextOverflow::Shrink;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool caretVisible = false;
  bool selectionVisible = false;
  std::unique_ptr<TextLayout> layout;  // cached; rebuilt when its inputs change
};

}  // namespace engine
