// A canvas keeps its layout between passes: after any change the pass reads, the layout it
// hands out is the one a new pass over the tree gives, and the pointer and the draw see it.
#include "engine/ui/CanvasLayout.h"

#include <functional>

#include "engine/core/Hierarchy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Changes a small UI tree in many ways and checks that the node list the canvas keeps equals the
// one a newly built CanvasLayout computes from the same tree. The constructor builds that tree,
// and ExpectSame compares the two lists node by node. The first test works on the layout directly
// and lets its changes pile up, so the order of its cases matters. The second goes through the
// pointer instead and judges the layout by whether a tap reaches the button.
class CanvasLayoutTest : public UiFixture {
 protected:
  // A panel in a canvas group holding a masked list of three items stacked by a layout
  // group, a slider with its fill, and a button beside them.
  CanvasLayoutTest() {
    panel = ImageAt("Panel", {0.0f, 200.0f}, {800.0f, 900.0f});
    group = panel->GetGameObject().AddComponent<CanvasGroup>();
    auto list = Element("List", {0.0f, 0.0f}, {600.0f, 100.0f}, &panel->GetTransform());
    list->GetGameObject().AddComponent<RectMask>();
    stack = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The items ask for 3 × 120 = 360 units of height in a list 100 high, so the stack runs past
    // the mask.
    for (const char* name : {"A", "B", "C"}) items.push_back(ImageAt(name, {0.0f, 0.0f}, {0.0f, 120.0f}, &list->GetTransform()));
    auto track = ImageAt("Slider", {0.0f, -500.0f}, {600.0f, 40.0f}, &panel->GetTransform());
    slider = track->GetGameObject().AddComponent<Slider>();
    auto fill = ImageAt("Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &track->GetTransform());
    slider->SetFillRect(Ref<RectTransform>(fill->GetRectTransform()));
    // No parent is passed here, unlike for the list and slider, which leaves the later reparenting
    // case a real move to make.
    button = ButtonAt("Button", {-300.0f, -700.0f}, {200.0f, 100.0f});
    image = button->GetGameObject().GetComponent<Image>();
  }

  // A size mismatch must end the comparison, since the loop indexes both lists with one counter.
  // ASSERT_EQ returns from this helper only, so the caller still goes on to its next case.
  // Rectangles, scales and alphas must match exactly, with no tolerance, and of the clip only its
  // presence is compared.
  static void ExpectSame(const std::vector<UiNode>& kept, const std::vector<UiNode>& fresh, const char* change) {
    ASSERT_EQ(kept.size(), fresh.size()) << change;
    for (size_t i = 0; i < kept.size(); ++i) {
      const UiNode &k = kept[i], &f = fresh[i];
      EXPECT_EQ(k.object, f.object) << change << " node " << i;
      EXPECT_EQ(k.graphic, f.graphic) << change << " node " << i;
      EXPECT_EQ(k.frame.rect.Min, f.frame.rect.Min) << change << " node " << i;
      EXPECT_EQ(k.frame.rect.Max, f.frame.rect.Max) << change << " node " << i;
      EXPECT_EQ(k.frame.childScale, f.frame.childScale) << change << " node " << i;
      EXPECT_EQ(k.clip.has_value(), f.clip.has_value()) << change << " node " << i;
      EXPECT_EQ(k.alpha, f.alpha) << change << " node " << i;
      EXPECT_EQ(k.blocksRaycasts, f.blocksRaycasts) << change << " node " << i;
    }
  }

  Ref<Image> panel, image;
  Ref<Button> button;
  Ref<CanvasGroup> group;
  Ref<VerticalLayoutGroup> stack;
  std::vector<Ref<Image>> items;
  Ref<Slider> slider;
};

// Cases run top to bottom on one tree and are not undone. Item 1 has to be deactivated before it
// can come back, and items[0] may not be used after the case that destroys it.
TEST_F(CanvasLayoutTest, AfterEveryKindOfChangeTheKeptLayoutIsWhatANewPassGives) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"a transform moved", [&] { button->GetTransform().SetLocalPosition({-250.0f, -650.0f, 0.0f}); }},
      {"a parent scaled", [&] { panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f}); }},
      {"a size", [&] { image->GetRectTransform().SetSizeDelta({300.0f, 150.0f}); }},
      {"anchors", [&] { image->GetRectTransform().SetAnchors({0.0f, 0.0f}, {0.5f, 0.2f}); }},
      {"a pivot", [&] { image->GetRectTransform().SetPivot({0.0f, 1.0f}); }},
      {"an item deactivated", [&] { items[1]->GetGameObject().SetActive(false); }},
      {"an item back", [&] { items[1]->GetGameObject().SetActive(true); }},
      {"a graphic disabled", [&] { items[0]->SetEnabled(false); }},
      {"a group's alpha", [&] { group->SetAlpha(0.5f); }},
      {"a group's raycasts", [&] { group->SetBlocksRaycasts(false); }},
      {"siblings reordered", [&] { items[2]->GetTransform().SetSiblingIndex(0); }},
      {"an element added", [&] { ImageAt("New", {0.0f, 0.0f}, {0.0f, 80.0f}, &stack->GetTransform()); }},
      {"an element destroyed", [&] { Destroy(items[0]->GetGameObject()); }},
      {"a reparenting", [&] { button->GetTransform().SetParent(&panel->GetTransform(), false); }},
      {"a slider's value", [&] { slider->SetValue(0.7f); }},
      {"a layout group's spacing", [&] { stack->SetSpacing(30.0f); }},
      {"a layout group's padding", [&] { stack->SetPadding(10.0f, 10.0f, 20.0f, 0.0f); }},
  };
  // Gives the canvas a layout to keep before the first change. Without it the first case would
  // only compare two first passes.
  canvas->Layout();
  for (const Case& c : cases) {
    c.apply();
    // The kept list is taken before the new pass runs, so nothing that pass does can have brought
    // it up to date. The new CanvasLayout is built inside the loop and carries nothing over from
    // earlier cases.
    const std::vector<UiNode>& kept = canvas->Layout();
    CanvasLayout fresh;
    ExpectSame(kept, fresh.Nodes(*canvas), c.change);
  }
}

TEST_F(CanvasLayoutTest, APressFindsAnElementMovedSinceTheLastFrame) {
  int clicks = 0;
  button->OnClick().Add([&clicks] { ++clicks; });
  Step();  // the frame's pointer pass has laid the canvas out
  // The button is 200 wide and moves from x -300 to 300, so the tap falls well outside its old
  // place and can only click if the new one is used.
  button->GetTransform().SetLocalPosition({300.0f, -700.0f, 0.0f});
  Tap(Pixel({300.0f, -700.0f}));
  EXPECT_EQ(clicks, 1);
  // With no size left the button cannot be hit even at its own centre, so the count stays at 1.
  image->GetRectTransform().SetSizeDelta({0.0f, 0.0f});
  Tap(Pixel({300.0f, -700.0f}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
