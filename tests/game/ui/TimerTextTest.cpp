// The remaining-time text and the whole seconds behind the time bonus: both go by the time
// rounded to the millisecond first.
#include <gtest/gtest.h>

#include "game/ui/TimerText.h"

namespace game {
namespace {

struct TimerCase {
  float seconds;
  const char* text;
  int wholeSeconds;
};

const TimerCase CASES[] = {
    {65.4f, "01:05", 65},      // minutes and seconds, two digits each
    {9.9996f, "00:10", 10},    // rounds up to the next second at the millisecond
    {9.9994f, "00:09", 9},     // just below the rounding point
    {0.4f, "00:00", 0},
    {0.0004f, "00:00", 0},     // 0 ms after rounding
    {12.7f, "00:12", 12},      // whole seconds are truncated, not rounded
    {59.9996f, "01:00", 60},   // a rounded-up minute
    {3599.0f, "59:59", 3599},  // the largest time the text shows as it is
    {3605.0f, "00:05", 3605},  // minutes are the component within the hour
    {-0.5f, "00:00", 0},       // a timer run out below zero shows no time left
};

TEST(TimerTextTest, FormatsTheTimeRoundedToTheMillisecond) {
  for (const auto& c : CASES) {
    EXPECT_EQ(TimerText::Format(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(TimerText::WholeSeconds(c.seconds), c.wholeSeconds) << c.seconds;
  }
}

}  // namespace
}  // namespace game
