// Window events to frame input: the primary pointer from the mouse, the first finger and
// gamepad buttons; touches with their phases; keys and text; events kept per frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/sdl/WindowInput.h"

namespace engine {
namespace {

constexpr glm::vec2 SCREEN{540, 960};

struct PointerCase {
  const char* name;
  std::function<void(WindowInput&)> events;
  bool held, wentDown, wentUp;
  glm::vec2 position;
};

TEST(WindowInputTest, PrimaryPointer) {
  const PointerCase cases[] = {
      // a click inside one frame is seen as both events
      {"click", [](WindowInput& in) { in.MouseButton(true, {10, 20}); in.MouseButton(false, {12, 22}); },
       false, true, true, {12, 22}},
      // the first finger is the pointer; a second one does not move it
      {"two fingers", [](WindowInput& in) { in.FingerDown(7, {100, 100}); in.FingerDown(9, {300, 300}); in.FingerMoved(9, {310, 300}); },
       true, true, false, {100, 100}},
      // the pointer goes up with the first finger even while another stays down
      {"first finger lifts", [](WindowInput& in) { in.FingerDown(7, {100, 100}); in.FingerDown(9, {300, 300}); in.FingerUp(7, {105, 100}); },
       false, true, true, {105, 100}},
      // a gamepad button presses where the pointer last was
      {"gamepad", [](WindowInput& in) { in.MouseMoved({50, 60}); in.GamepadButton(true); },
       true, true, false, {50, 60}},
      // the mouse held through a gamepad press and release keeps the pointer down
      {"mouse and gamepad", [](WindowInput& in) { in.MouseButton(true, {1, 1}); in.GamepadButton(true); in.GamepadButton(false); },
       true, true, false, {1, 1}},
      // a lost gamepad lets go
      {"gamepad lost", [](WindowInput& in) { in.GamepadButton(true); in.GamepadButton(true); in.GamepadsLost(); },
       false, true, true, {0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowInput input;
    input.BeginFrame(SCREEN);
    c.events(input);
    const InputFrame& frame = input.Frame();
    EXPECT_EQ(frame.pointerHeld, c.held);
    EXPECT_EQ(frame.pointerWentDown, c.wentDown);
    EXPECT_EQ(frame.pointerWentUp, c.wentUp);
    EXPECT_EQ(frame.pointerPosition, c.position);
  }
}

TEST(WindowInputTest, TouchesAcrossFrames) {
  WindowInput input;
  input.BeginFrame(SCREEN);
  input.FingerDown(70, {10, 10});
  input.FingerMoved(70, {12, 10});  // still Began in its first frame
  input.FingerDown(90, {200, 200});
  auto first = input.Frame().touches;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].fingerId, 0);
  EXPECT_EQ(first[0].phase, TouchPhase::Began);
  EXPECT_EQ(first[1].fingerId, 1);

  input.BeginFrame(SCREEN);
  input.FingerMoved(90, {210, 200});
  input.FingerUp(70, {12, 10});
  auto second = input.Frame().touches;
  EXPECT_EQ(second[0].phase, TouchPhase::Ended);
  EXPECT_EQ(second[1].phase, TouchPhase::Moved);
  EXPECT_EQ(second[1].deltaPosition, glm::vec2(10, 0));
  EXPECT_TRUE(input.Frame().pointerWentUp);

  input.BeginFrame(SCREEN);
  auto third = input.Frame().touches;
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].fingerId, 1);
  EXPECT_EQ(third[0].phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.Frame().pointerWentUp);
  EXPECT_FALSE(input.Frame().pointerHeld) << "the second finger does not become the pointer";
}

TEST(WindowInputTest, KeysAndTextBelongToTheirFrame) {
  WindowInput input;
  input.BeginFrame(SCREEN);
  input.Key(KeyCode::W, true);
  input.Key(KeyCode::W, true);  // held keys arriving again are not new presses
  input.Typed("ab");
  input.Typed("c");
  EXPECT_EQ(input.Frame().keysWentDown, (std::set<KeyCode>{KeyCode::W}));
  EXPECT_EQ(input.Frame().text, "abc");

  input.BeginFrame(SCREEN);
  input.Key(KeyCode::W, true);
  EXPECT_TRUE(input.Frame().keysWentDown.empty());
  EXPECT_TRUE(input.Frame().keysHeld.count(KeyCode::W));
  EXPECT_TRUE(input.Frame().text.empty());
  input.Key(KeyCode::W, false);
  input.Key(KeyCode::S, false);  // never went down
  EXPECT_EQ(input.Frame().keysWentUp, (std::set<KeyCode>{KeyCode::W}));
  EXPECT_TRUE(input.Frame().keysHeld.empty());
}

}  // namespace
}  // namespace engine
