// Press or release: what one frame's answer is, and how taps space out over physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bot/ThrottleControl.h"

namespace game {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct FirstFrameCase {
  const char* name;
  float speed, target;
  bool urgent;
  bool press;
};

const FirstFrameCase FIRST_FRAME[] = {
    {"below the target it pulls", 8.0f, 12.0f, false, true},
    {"a little over the target is left alone", 12.2f, 12.0f, false, true},
    // Slowing follows a speed that starts at the car's own and falls gently from there.
    {"over the target it first follows its own speed", 14.0f, 12.0f, false, true},
    {"urgent, it brakes", 12.5f, 12.0f, true, false},
    {"a car meant to stand is held", 0.5f, 0.0f, false, false},
    {"a car meant to stand that still rolls is slowed gently", 6.0f, 0.0f, false, true},
};

TEST(ThrottleControlTest, FirstFrame) {
  for (const auto& c : FIRST_FRAME) {
    ThrottleControl control;
    EXPECT_EQ(control.Press(c.speed, c.target, c.urgent, true, FRAME), c.press) << c.name;
  }
}

// Answers over `frames` frames at `speed`, every frame holding a physics step unless listed
// in `without`.
std::string Answers(ThrottleControl& control, float speed, float target, int frames, std::vector<int> without = {}) {
  std::string answers;
  bool stepped = true;
  for (int i = 0; i < frames; ++i) {
    answers += control.Press(speed, target, false, stepped, FRAME) ? 'P' : 'r';
    stepped = std::find(without.begin(), without.end(), i) == without.end();
  }
  return answers;
}

TEST(ThrottleControlTest, JustAboveTheFollowedSpeedItTapsOnceInThreeSteps) {
  ThrottleControl control(0.0f);  // the followed speed stays where slowing began
  control.Press(10.0f, 5.0f, false, true, FRAME);
  EXPECT_EQ(Answers(control, 10.5f, 5.0f, 9), "rPPrPPrPP");
}

TEST(ThrottleControlTest, ATapInAFrameWithoutAPhysicsStepIsCarriedOver) {
  ThrottleControl control(0.0f);
  control.Press(10.0f, 5.0f, false, true, FRAME);
  // The frame of the first tap held no physics step: the tap holds on one more frame.
  EXPECT_EQ(Answers(control, 10.5f, 5.0f, 7, {0}), "rrPPrPP");
  // A pressed frame without a step does not count towards the steps between taps.
  ThrottleControl later(0.0f);
  later.Press(10.0f, 5.0f, false, true, FRAME);
  EXPECT_EQ(Answers(later, 10.5f, 5.0f, 7, {2}), "rPPPrPP");
}

TEST(ThrottleControlTest, TheFurtherAboveTheCloserTheTaps) {
  ThrottleControl firm(0.0f), held(0.0f);
  firm.Press(10.0f, 5.0f, false, true, FRAME);
  held.Press(10.0f, 5.0f, false, true, FRAME);
  EXPECT_EQ(Answers(firm, 11.0f, 5.0f, 6), "rPrPrP");
  EXPECT_EQ(Answers(held, 12.5f, 5.0f, 4), "rrrr");
}

TEST(ThrottleControlTest, TheFollowedSpeedFallsAtTheGentleRate) {
  // Slowing from 20 towards 10 at 4 m/s² while the car does not slow: after one second the
  // followed speed is 16 m/s.
  ThrottleControl control(4.0f);
  for (int i = 0; i < 60; ++i) control.Press(20.0f, 10.0f, false, true, FRAME);
  ThrottleControl copy = control;
  EXPECT_TRUE(copy.Press(16.1f, 10.0f, false, true, FRAME)) << "within the tolerance of the followed speed";
  EXPECT_FALSE(control.Press(18.5f, 10.0f, false, true, FRAME)) << "far enough above it to hold the brake";
}

}  // namespace
}  // namespace game
