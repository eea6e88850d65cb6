// Rectangles from anchors, pivot, size delta and anchored position, in screen pixels.
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Checks how layout settings in reference units turn into rectangles in screen pixels. The tests
// place elements under the fixture's canvas or under one another, set anchors, pivot, size and
// position or move the transform itself, and compare ScreenRect with values worked out by hand.
// One unit is half a pixel here, and y grows upwards from the bottom-left corner. The last test
// varies the screen size instead and checks the scale that the canvas picks.
class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, RectanglesFollowTheirAnchorsInsideTheParent) {
  // Parent: 800 × 400 units at the centre, pixels (70, 380)..(470, 580) from the bottom-left.
  auto parent = Element("Parent", {0.0f, 0.0f}, {800.0f, 400.0f});
  // The size delta is added to the span between the anchors, and the position moves the pivot away
  // from its anchor point. With the margin, 800 - 40 = 760 units make 380 pixels, so x runs from
  // 80 to 460. In the top-left case the parent's corner (70, 580) moves by (5, -5) pixels to (75,
  // 575), and the box of 50 × 25 pixels hangs below it.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    glm::vec2 min, max;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {245, 467.5f}, {295, 492.5f}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {40, -20}, {265, 457.5f}, {315, 482.5f}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {75, 550}, {125, 575}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {70, 380}, {470, 580}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {80, 390}, {460, 570}},
      {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {70, 380}, {270, 580}},
      {"bottom strip, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 20}, {70, 390}, {470, 440}},
  };
  for (const Case& c : cases) {
    auto child = Element("Child", {0.0f, 0.0f}, {0.0f, 0.0f}, &parent->GetTransform());
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.position);
    UiRect r = child->ScreenRect();
    EXPECT_NEAR(r.Min.x, c.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.Min.y, c.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.Max.x, c.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.Max.y, c.max.y, 1e-3f) << c.what;
    Destroy(child->GetGameObject());
    Step();
  }
}

TEST_F(RectTransformTest, TheTransformMovesAndScalesTheElementAboutItsPivot) {
  auto box = Element("Box", {0.0f, 0.0f}, {200.0f, 100.0f});
  auto inner = Element("Inner", {50.0f, 0.0f}, {20.0f, 20.0f}, &box->GetTransform());
  // With its anchors at the parent's centre, the element's anchored position equals the local x
  // and y. The depth of -750 must leave the rectangle alone.
  box->GetTransform().SetLocalPosition({100.0f, 50.0f, -750.0f});
  EXPECT_EQ(box->AnchoredPosition(), glm::vec2(100.0f, 50.0f));
  box->GetTransform().SetLocalScale(glm::vec3(2.0f));
  UiRect r = box->ScreenRect();
  EXPECT_NEAR(r.Width(), 200.0f, 1e-3f);  // 200 units × 2 at half a pixel per unit
  EXPECT_EQ(r.Center(), Pixel({100.0f, 50.0f}));
  // The child's offset scales with its parent.
  EXPECT_EQ(inner->ScreenRect().Center(), Pixel({100.0f, 50.0f}) + glm::vec2(50.0f, 0.0f));
  // Size is in the element's own units, so the parent's scale does not show in it.
  EXPECT_EQ(inner->Size(), glm::vec2(20.0f, 20.0f));
}

TEST_F(RectTransformTest, TheCanvasScalesTheReferenceToFitTheScreen) {
  // The expected scale is the smaller of width / 1080 and height / 1920, so the whole reference
  // stays visible. For 1536 × 2048 these are about 1.42 and 1.07, and the height decides.
  struct Case {
    glm::vec2 screen;
    float scale;
  } cases[] = {
      {{1080, 1920}, 1.0f},          // the reference itself
      {{540, 960}, 0.5f},            // the default window
      {{1080, 2340}, 1.0f},          // taller: the width matches, more room above and below
      {{1536, 2048}, 2048 / 1920.0f},  // wider: the height matches
  };
  for (const Case& c : cases) {
    nextInput.screenSize = c.screen;
    // The new screen size travels with the frame's input, so the step has to come before the
    // checks.
    Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
    auto rect = canvas->GetGameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect->ScreenRect(), (UiRect{{0.0f, 0.0f}, c.screen}));
  }
}

}  // namespace
}  // namespace engine::testing
