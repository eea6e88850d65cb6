// The road's limits as the car meets them: over its whole length, braked for in time, and the
// time they leave to the end.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/SpeedLimits.h"

namespace game {
namespace {

// A 100 m road at 20 m/s with 5 m/s over metres 50 to 52.
std::vector<float> WithSlowStretch() {
  std::vector<float> metres(101, 20.0f);
  for (int i = 50; i <= 52; ++i) metres[static_cast<size_t>(i)] = 5.0f;
  return metres;
}

TEST(SpeedLimitsTest, ALimitHoldsWhileAnyPartOfTheCarIsOnIt) {
  SpeedLimits limits(WithSlowStretch(), 2.0f, 8.0f, 1000.0f);
  struct {
    double at;
    float limit;
  } cases[] = {
      {46.0, 20.0f},  // the front is still short of the stretch
      {48.0, 5.0f},   // the front reaches it
      {60.0, 5.0f},   // the trailer's rear is on its last metre
      {62.0, 20.0f},  // all of it has left
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(limits.LimitAt(c.at), c.limit) << c.at;
}

TEST(SpeedLimitsTest, TheCarCanBrakeForEveryLimitAhead) {
  const float deceleration = 4.0f;
  SpeedLimits limits(WithSlowStretch(), 0.0f, 0.0f, deceleration);
  EXPECT_FLOAT_EQ(limits.Allowed(50.0), 5.0f);
  EXPECT_NEAR(limits.Allowed(40.0), std::sqrt(25.0f + 2.0f * deceleration * 10.0f), 1e-3f);
  EXPECT_FLOAT_EQ(limits.Allowed(0.0), 20.0f);
  EXPECT_FLOAT_EQ(limits.Allowed(53.0), 20.0f) << "nothing ahead to brake for";
}

TEST(SpeedLimitsTest, SecondsToTheEndAddUpTheLimits) {
  SpeedLimits flat(std::vector<float>(101, 10.0f), 0.0f, 0.0f, 4.0f);
  EXPECT_NEAR(flat.SecondsToEnd(0.0), 10.0f, 1e-3f);
  EXPECT_NEAR(flat.SecondsToEnd(50.0), 5.0f, 1e-3f);
  SpeedLimits standing(std::vector<float>(11, 0.0f), 0.0f, 0.0f, 4.0f);
  EXPECT_NEAR(standing.SecondsToEnd(0.0), 10.0f / SpeedLimits::MIN_SPEED, 1e-3f) << "a zero limit is slow, not endless";
}

}  // namespace
}  // namespace game
