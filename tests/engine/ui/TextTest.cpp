// Text layout: labels stay inside their rectangles, shrink when asked, align as asked, and
// lay out even without a font.
#include "engine/ui/Text.h"

#include <cstdlib>

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Lays out one label in a small box and checks it from two sides: the sizes that the label reports
// in reference units, and the vertices that the canvas draws, whose bounds DrawnBounds gathers in
// pixels. Tests change the label's text, size, overflow or alignment and then ask for either,
// which has to reflect the change without a frame in between. The expected numbers come from the
// edges of the box.
constexpr const char* LONG_TEXT =
    "A label far too long for the little box it has been given, with words enough to wrap many times";

class TextTest : public UiFixture {
 protected:
  // 400 × 100 reference units at the centre: pixels 170..370 across, 455..505 down.
  TextTest() {
    label = Element("Label", {0.0f, 0.0f}, {400.0f, 100.0f})->GetGameObject().AddComponent<Text>();
    label->SetFontSize(60.0f);
  }
  // The font paths belong to the class and not to a label, so a path set by one test would
  // otherwise carry over into the next.
  ~TextTest() override { Text::SetFontPaths("", ""); }

  UiRect DrawnBounds() {
    const UiDrawList& list = canvas->GetDrawList();
    // The bounds start inside out so that the first vertex sets both corners. If nothing is drawn
    // they stay that way.
    UiRect b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (auto& v : list.vertices) {
      b.Min = glm::min(b.Min, v.position);
      b.Max = glm::max(b.Max, v.position);
    }
    return b;
  }

  Ref<Text> label;
};

TEST_F(TextTest, ALongLabelStaysInsideItsRectangle) {
  struct Case {
    const char* what;
    TextOverflow overflow;
    bool wrap;
  } cases[] = {
      {"shrinks on one line", TextOverflow::Shrink, false},
      {"wraps and shrinks", TextOverflow::Shrink, true},
      {"clipped at full size", TextOverflow::Clip, false},
      {"wrapped and clipped", TextOverflow::Clip, true},
  };
  for (const Case& c : cases) {
    label->SetText(LONG_TEXT);
    label->SetOverflow(c.overflow);
    label->SetWrap(c.wrap);
    UiRect drawn = DrawnBounds();
    // Without vertices the inside-out bounds would pass all four comparisons below, so an empty
    // drawing has to fail here.
    ASSERT_FALSE(canvas->GetDrawList().vertices.empty()) << c.what;
    EXPECT_GE(drawn.Min.x, 170.0f - 0.01f) << c.what;
    EXPECT_LE(drawn.Max.x, 370.0f + 0.01f) << c.what;
    EXPECT_GE(drawn.Min.y, 455.0f - 0.01f) << c.what;
    EXPECT_LE(drawn.Max.y, 505.0f + 0.01f) << c.what;
  }
}

TEST_F(TextTest, OnlyALabelThatDoesNotFitShrinks) {
  label->SetText("Go");
  EXPECT_FLOAT_EQ(label->AppliedFontSize(), 60.0f);

  label->SetText("Level completed!");
  float shrunk = label->AppliedFontSize();
  EXPECT_LT(shrunk, 60.0f);
  // The preferred width is measured at size 60, so it is scaled to the size in use before it is
  // compared with the box's 400 units. The 2 extra units are one pixel of slack.
  EXPECT_LE(label->PreferredSize().x * shrunk / 60.0f, 400.0f + 2.0f);
  label->SetFontSize(shrunk + 2.0f);  // one pixel more would not fit
  EXPECT_FLOAT_EQ(label->AppliedFontSize(), shrunk);

  label->SetFontSize(60.0f);
  label->SetText(LONG_TEXT);
  EXPECT_FLOAT_EQ(label->AppliedFontSize(), label->MinFontSize());  // no further than the minimum
  label->SetWrap(true);
  EXPECT_GT(label->AppliedFontSize(), label->MinFontSize());  // more lines leave room for bigger letters
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRectangle) {
  label->SetText("Hi");
  label->SetFontSize(40.0f);
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 = left/top edge, 1 = centre, 2 = right/bottom edge
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    label->SetAlignment(c.anchor);
    UiRect b = DrawnBounds();
    // Each entry is the distance from where one alignment should put the text, so only the entry
    // picked by the case's column or row has to be near zero.
    float edgeX[3] = {b.Min.x - 170.0f, b.Center().x - 270.0f, 370.0f - b.Max.x};
    // In the draw list y grows downwards, so the upper edge is the smaller number, 455. The box is
    // centred on the screen, so its edges have the same values counted from either side.
    float edgeY[3] = {b.Min.y - 455.0f, b.Center().y - 480.0f, 505.0f - b.Max.y};
    EXPECT_NEAR(edgeX[c.column], 0.0f, 4.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(edgeY[c.row], 0.0f, 6.0f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, WithoutAFontTextIsLaidOutWithAFixedAdvanceAndOneWarning) {
  Text::SetFontPaths("/nonexistent/font.ttf");
  Step();  // the font is looked for at the first layout
  label->SetText("12345");
  label->SetAlignment(TextAnchor::MiddleLeft);
  // Each character advances by 0.55 of the font size, so five of them at size 60 take 165 units.
  EXPECT_NEAR(label->PreferredSize().x, 5 * 0.55f * 60.0f, 1.0f);
  canvas->GetDrawList();
  EXPECT_EQ(Log::CountContaining("No interface font could be loaded"), 1);
  // Without a font the text still takes up room but draws nothing.
  EXPECT_TRUE(canvas->GetDrawList().vertices.empty());
}

TEST_F(TextTest, MalformedUtf8IsShownNotFatal) {
  // The bytes ff and fe never occur in UTF-8, and e2 82 starts a three-byte character that the end
  // of the string cuts short, so decoding must not read past the end.
  label->SetText(std::string("ok \xff\xfe end \xe2\x82"));
  EXPECT_FALSE(canvas->GetDrawList().vertices.empty());
}

}  // namespace
}  // namespace engine::testing
