// What a selectable and a canvas find by walking the tree (the canvas groups above, the
// graphic to tint, a canvas above) follows every change of the tree.
#include "engine/ui/Selectable.h"

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using SelectableTest = UiFixture;

// The cases form one running sequence: each change starts from the tree the previous one left, so
// dropping or reordering a case alters what the later ones should expect. The answer is read
// straight after the change and again a frame later, so it may neither lag behind the tree nor
// drift once a frame has run.
TEST_F(SelectableTest, InteractableFollowsTheCanvasGroupsAboveAsTheTreeChanges) {
  auto button = ButtonAt("Button", {0.0f, 0.0f}, {200.0f, 100.0f});
  auto panel = Element("Panel", {0.0f, 0.0f}, {400.0f, 400.0f});
  auto locked = panel->GetGameObject().AddComponent<CanvasGroup>();
  locked->SetInteractable(false);
  Ref<CanvasGroup> added;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool interactable;
  } cases[] = {
      {"beside the locked panel", [] {}, true},
      {"moved into it", [&] { button->GetTransform().SetParent(&panel->GetTransform()); }, false},
      {"its group turned off", [&] { locked->SetEnabled(false); }, true},
      {"turned on again", [&] { locked->SetEnabled(true); }, false},
      {"its group destroyed", [&] { Destroy(*locked); }, true},
      {"a locking group added on the canvas",
       [&] {
         // The button is still inside the panel, whose own group is gone by now, so this group has
         // to reach it from two levels up.
         added = canvas->GetGameObject().AddComponent<CanvasGroup>();
         added->SetInteractable(false);
       },
       false},
      {"moved out of the canvas", [&] { button->GetTransform().SetParent(nullptr); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(button->IsInteractable(), c.interactable) << c.what;
    Step();
    EXPECT_EQ(button->IsInteractable(), c.interactable) << c.what << ", a frame later";
  }
}

TEST_F(SelectableTest, TheTintGoesToTheGraphicOnItsObjectWhenTheChosenOneIsGone) {
  auto button = ButtonAt("Button", {0.0f, 0.0f}, {200.0f, 100.0f});
  auto other = ImageAt("Other", {0.0f, 300.0f}, {100.0f, 100.0f});
  button->SetTargetGraphic(other);
  EXPECT_EQ(button->TargetGraphic(), other.GetIfAlive());
  Destroy(other->GetGameObject());
  // ButtonAt puts an Image on the button's own object, and that is the graphic the button falls
  // back to.
  EXPECT_EQ(button->TargetGraphic(), button->GetGameObject().GetComponent<Graphic>());
  // With the fallback gone as well, the result must be null and not a reference to a destroyed
  // graphic.
  Destroy(*button->GetGameObject().GetComponent<Graphic>());
  EXPECT_FALSE(button->TargetGraphic());
}

TEST_F(SelectableTest, ACanvasMovedIntoAnotherIsNoLongerARootCanvas) {
  auto inner = GameObject::Create("Inner")->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::ActiveCanvases().size(), 2u);
  inner->GetTransform().SetParent(&Root());
  EXPECT_FALSE(inner->IsRootCanvas());
  // The inner canvas is still alive but no longer listed, so the list holds root canvases only. No
  // frame runs between the move and the check.
  EXPECT_EQ(Canvas::ActiveCanvases().size(), 1u);
  inner->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(inner->IsRootCanvas());
}

}  // namespace
}  // namespace engine::testing
