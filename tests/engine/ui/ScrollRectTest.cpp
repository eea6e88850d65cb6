// Vertical scroll positions of a content taller than its viewport, and of a list laid out
// by a vertical layout group.
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class ScrollRectTest : public UiFixture {
 protected:
  // A 400-unit viewport (200 pixels) at the centre, over content anchored to its top.
  ScrollRectTest() {
    viewport = Element("Viewport", {0.0f, 0.0f}, {600.0f, 400.0f});
    viewport->GetGameObject().AddComponent<RectMask>();
    scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
    content = Element("Content", {0.0f, 0.0f}, {0.0f, 1200.0f}, &viewport->GetTransform());
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    scroll->SetContent(content);
  }

  // How far the content's top is above the viewport's top, pixels.
  float Offset() { return content->ScreenRect().Max.y - viewport->ScreenRect().Max.y; }

  Ref<RectTransform> viewport, content;
  Ref<ScrollRect> scroll;
};

TEST_F(ScrollRectTest, TheNormalisedPositionRunsFromTopToBottom) {
  struct Case {
    float position;
    float offset;  // 800 units (400 pixels) of content lie outside the viewport
  } cases[] = {
      {1.0f, 0.0f},     // top of the content at the top of the viewport
      {0.0f, 400.0f},   // bottom at the bottom
      {0.5f, 200.0f},   // half way
      {0.75f, 100.0f},  // a quarter of the way down
      {2.0f, 0.0f},     // clamped
  };
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.position);
    EXPECT_NEAR(Offset(), c.offset, 0.01f) << c.position;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), std::min(c.position, 1.0f), 1e-4f) << c.position;
  }
}

TEST_F(ScrollRectTest, ContentThatFitsSitsAtTheTop) {
  content->SetSizeDelta({0.0f, 300.0f});
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(Offset(), 0.0f, 0.01f);
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, AListOfShownRowsScrollsToARowByItsIndex) {
  auto group = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(0.0f);
  std::vector<Ref<RectTransform>> rows;
  for (int i = 0; i < 60; ++i) rows.push_back(Element("Row" + std::to_string(i), {0.0f, 0.0f}, {600.0f, 100.0f},
                                                      &content->GetTransform()));
  for (int i = 51; i < 60; ++i) rows[static_cast<size_t>(i)]->GetGameObject().SetActive(false);

  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(content->Size().y, 5100.0f, 0.01f);  // hidden rows take no room
  scroll->SetVerticalNormalizedPosition(1.0f - 50.0f / 50.0f);
  Canvas::ForceUpdateCanvases();
  // The last shown row sits at the bottom of the viewport.
  EXPECT_NEAR(rows[50]->ScreenRect().Min.y, viewport->ScreenRect().Min.y, 0.01f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(rows[0]->ScreenRect().Max.y, viewport->ScreenRect().Max.y, 0.01f);
}

TEST_F(ScrollRectTest, TheMaskClipsTheContentsDrawing) {
  auto row = ImageAt("Row", {0.0f, 0.0f}, {600.0f, 100.0f}, &content->GetTransform());
  auto outside = ImageAt("Outside", {0.0f, 700.0f}, {100.0f, 100.0f});
  const UiDrawList& list = canvas->GetDrawList();
  ASSERT_EQ(list.commands.size(), 2u);
  // Viewport: pixels 120..420 across and 380..580 down from the top.
  EXPECT_EQ(list.commands[0].clip, glm::ivec4(120, 380, 300, 200));
  EXPECT_LT(list.commands[1].clip.z, 0);
  EXPECT_EQ(list.commands[0].indexCount + list.commands[1].indexCount, list.indices.size());
}

}  // namespace
}  // namespace engine::testing
