// Presses, releases and the pointer-over-UI query through a stepped engine.
#include "engine/ui/EventSystem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Plays presses, moves and releases through engine frames and checks which button clicks, which
// state it shows and whether the pointer counts as over the UI. Two buttons stand side by side
// with empty screen around them, and their click handlers raise counters that the tests read.
// Input goes in through the fixture's helpers, or through nextInput followed by a step when a test
// needs an exact mix of events in one frame. Results are read after the frame that handled the
// input.
class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    // The buttons cover x -300 to -100 and 100 to 300, which leaves a gap of 200 units between
    // them. EmptyPixel lies 600 units from their centre line, clear of both.
    left = ButtonAt("Left", {-200.0f, 0.0f}, {200.0f, 100.0f});
    right = ButtonAt("Right", {200.0f, 0.0f}, {200.0f, 100.0f});
    left->OnClick().Add([this] { ++leftClicks; });
    right->OnClick().Add([this] { ++rightClicks; });
  }

  static glm::vec2 LeftPixel() { return Pixel({-200.0f, 0.0f}); }
  static glm::vec2 RightPixel() { return Pixel({200.0f, 0.0f}); }
  static glm::vec2 EmptyPixel() { return Pixel({0.0f, 600.0f}); }

  Ref<Button> left, right;
  int leftClicks = 0, rightClicks = 0;
};

// The last row shows that a click needs the same element, not the same point. At half a pixel per
// unit the left button covers pixels 120 to 220 across, and the press at 170 + 40 = 210 and the
// release at 130 both fall inside.
TEST_F(EventSystemTest, AButtonClicksOnlyWhenReleasedOverTheElementThatTookThePress) {
  struct Case {
    glm::vec2 press, release;
    int left, right;
  } cases[] = {
      {LeftPixel(), LeftPixel(), 1, 0},            // press and release on one button
      {LeftPixel(), RightPixel(), 0, 0},           // press on one, release on the other: neither
      {RightPixel(), LeftPixel(), 0, 0},           // the same the other way round
      {EmptyPixel(), LeftPixel(), 0, 0},           // a release alone is no click
      {LeftPixel(), EmptyPixel(), 0, 0},           // dragged off into empty screen
      {LeftPixel() + glm::vec2(40, 10), LeftPixel() - glm::vec2(40, 10), 1, 0},  // moved within the button
  };
  for (const Case& c : cases) {
    // The handlers only ever add, so both counters start again for each row.
    leftClicks = rightClicks = 0;
    Press(c.press);
    // Holding for two more frames means the pressed element has to be remembered from one frame to
    // the next.
    Step(2);
    Release(c.release);
    EXPECT_EQ(leftClicks, c.left) << "press " << c.press.x << " release " << c.release.x;
    EXPECT_EQ(rightClicks, c.right) << "press " << c.press.x << " release " << c.release.x;
  }
}

TEST_F(EventSystemTest, APressAndReleaseInsideOneFrameClicks) {
  nextInput.pointerPosition = LeftPixel();
  // Down, up and held are all set for a single step, so the press has to be handled before the
  // release within that frame. Taken the other way round, the release would find nothing pressed.
  nextInput.pointerWentDown = nextInput.pointerWentUp = nextInput.pointerHeld = true;
  Step();
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(EventSystemTest, ANonInteractableButtonTakesThePressButDoesNotClick) {
  left->SetInteractable(false);
  Tap(LeftPixel());
  EXPECT_EQ(leftClicks, 0);
  EXPECT_EQ(left->CurrentState(), SelectionState::Disabled);

  // The button's own flag is switched back on first, so that the group on the canvas is the only
  // thing left that can stop the click. IsInteractable must therefore take the groups above into
  // account as well.
  left->SetInteractable(true);
  auto group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(LeftPixel());
  EXPECT_EQ(leftClicks, 0);
  EXPECT_FALSE(left->IsInteractable());
}

// The press begins while the button is interactable, so checking only at that moment would let the
// click through. The state at the release has to count too.
TEST_F(EventSystemTest, AButtonMadeNonInteractableWhilePressedDoesNotClick) {
  Press(LeftPixel());
  left->SetInteractable(false);
  Release(LeftPixel());
  EXPECT_EQ(leftClicks, 0);
}

TEST_F(EventSystemTest, AButtonDeactivatedWhilePressedDoesNotClickWhenBack) {
  Press(LeftPixel());
  left->GetGameObject().SetActive(false);
  // This frame runs while the button is inactive. By the release it is active again under the
  // pointer, so the click fails to come only if the earlier press was forgotten.
  Step();
  left->GetGameObject().SetActive(true);
  Release(LeftPixel());
  EXPECT_EQ(leftClicks, 0);
}

TEST_F(EventSystemTest, TheTintFollowsThePressedState) {
  Press(LeftPixel());
  EXPECT_EQ(left->CurrentState(), SelectionState::Pressed);
  // The left button was created first and so is drawn first, which puts its tint on vertex 0.
  EXPECT_EQ(canvas->GetDrawList().vertices.at(0).color, left->Colors().Pressed);
  Move(EmptyPixel());  // still held, but no longer over the button
  EXPECT_EQ(left->CurrentState(), SelectionState::Normal);
  // The press has to end before the pointer returns, or the button would show as pressed again
  // instead of highlighted.
  Release(EmptyPixel());
  Move(LeftPixel());  // hovering without a press
  EXPECT_EQ(left->CurrentState(), SelectionState::Highlighted);
}

TEST_F(EventSystemTest, APressOnAButtonsChildClicksTheButton) {
  // The icon sits over the button's centre, exactly where the tap lands. The hit therefore falls
  // on the child, and the click has to be passed up to the button above it.
  auto icon = ImageAt("Icon", {0.0f, 0.0f}, {50.0f, 50.0f}, &left->GetTransform());
  Tap(LeftPixel());
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePress) {
  // A later sibling draws over the button and takes presses without being a button itself.
  ImageAt("Cover", {-200.0f, 0.0f}, {300.0f, 300.0f});
  // The cover is the button's sibling, not its child, so the press it takes is not passed on to
  // the button.
  Tap(LeftPixel());
  EXPECT_EQ(leftClicks, 0);

  // A canvas with a higher sort order is on top of the first one.
  auto top = GameObject::Create("Top")->AddComponent<Canvas>();
  top->SetSortOrder(5);
  // The earlier cover reaches only from x -350 to -50, so it plays no part in this tap at x 200.
  auto overlay = ButtonAt("Overlay", {200.0f, 0.0f}, {300.0f, 300.0f}, &top->GetTransform());
  int overlayClicks = 0;
  overlay->OnClick().Add([&] { ++overlayClicks; });
  Tap(RightPixel());
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(rightClicks, 0);
}

TEST_F(EventSystemTest, PointerOverUiFollowsGraphicsThatTakePresses) {
  auto image = ImageAt("Backdrop", {0.0f, 600.0f}, {200.0f, 200.0f});
  struct Case {
    const char* what;
    std::function<void()> setup;
    glm::vec2 at;
    bool over;
  } cases[] = {
      {"over an image", [] {}, Pixel({0.0f, 600.0f}), true},
      {"over empty screen", [] {}, Pixel({0.0f, -600.0f}), false},
      {"image without hit testing", [&] { image->SetRaycastTarget(false); }, Pixel({0.0f, 600.0f}), false},
      {"group blocks no raycasts", [&] { image->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       Pixel({0.0f, 600.0f}), false},
      {"inactive image", [&] { image->GetGameObject().SetActive(false); }, Pixel({0.0f, 600.0f}), false},
  };
  for (const Case& c : cases) {
    c.setup();
    PointerAt(c.at);
    // The query answers for the pointer as the last frame saw it, so the setup and the new
    // position must both be in place before this step.
    Step();
    EXPECT_EQ(EventSystem::Current().IsPointerOverGameObject(), c.over) << c.what;
  }
}

TEST_F(EventSystemTest, PointerOverUiIsAnsweredPerFinger) {
  // Both fingers land in the same frame with ids that are not list positions, so answers must be
  // looked up by id. An unknown id gives false.
  nextInput.touches = {Touch{3, LeftPixel(), {}, TouchPhase::Began}, Touch{7, EmptyPixel(), {}, TouchPhase::Began}};
  Step();
  auto& events = EventSystem::Current();
  EXPECT_TRUE(events.IsPointerOverGameObject(3));
  EXPECT_FALSE(events.IsPointerOverGameObject(7));
  EXPECT_FALSE(events.IsPointerOverGameObject(9));  // no such finger
}

// Records in Update what the event system says about this frame's pointer.
struct OverUiProbe : Behaviour {
  std::vector<bool> seen;
  void Update() override {
    // Button-down holds only in the frame of the press, so each tap adds one entry. The value is
    // right only if the pointer pass runs before Update in that frame.
    if (Input::GetMouseButtonDown(0)) seen.push_back(EventSystem::Current().IsPointerOverGameObject());
  }
};

TEST_F(EventSystemTest, UpdateCodeSeesThePointerOverUiOfTheSameFrame) {
  auto probe = GameObject::Create("Probe")->AddComponent<OverUiProbe>();
  Tap(LeftPixel());
  Tap(EmptyPixel());
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, APressThatDragsAScrollViewClicksNothing) {
  auto view = ImageAt("View", {0.0f, 0.0f}, {1000.0f, 400.0f});
  view->GetGameObject().AddComponent<RectMask>();
  auto scroll = view->GetGameObject().AddComponent<ScrollRect>();
  auto content = Element("Content", {0.0f, 0.0f}, {1000.0f, 1200.0f}, &view->GetTransform());
  content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  content->SetPivot({0.5f, 1.0f});
  // The anchors now span the view's width, and the size delta counts from that span, so 0 means
  // full width. At 1200 high in a view of 400, 800 units are left to scroll.
  content->SetSizeDelta({0.0f, 1200.0f});
  scroll->SetContent(content);
  auto row = ButtonAt("Row", {0.0f, 0.0f}, {300.0f, 100.0f}, &content->GetTransform());
  row->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {300.0f, 100.0f});
  int clicks = 0;
  row->OnClick().Add([&] { ++clicks; });
  scroll->SetVerticalNormalizedPosition(1.0f);

  // Read after the scroll position is set, because scrolling moves the row on screen.
  glm::vec2 onRow = row->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
  Press(onRow);
  Move(onRow + glm::vec2(0.0f, 30.0f));
  Release(onRow + glm::vec2(0.0f, 30.0f));
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);

  // Scrolling back and tapping the same row without a drag shows that it can be clicked, so the
  // zero above was the drag's doing. The row's centre is worked out again since the content has
  // moved.
  scroll->SetVerticalNormalizedPosition(1.0f);
  Tap(row->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
