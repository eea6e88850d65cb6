// How the autopilot hurries when the level timer runs short, and how it feels the car's pull.
#include <gtest/gtest.h>

#include "game/bot/DrivePilot.h"

namespace game {
namespace {

// Checks by numbers how the time needed and the time left become a hurry factor, and how a model
// of the car's pull learns by speed band.
TEST(DrivePilotTest, Hurry) {
  struct {
    const char* name;
    float needed, left;
    float expected;
  } cases[] = {
      {"time enough", 20.0f, 40.0f, 1.0f},
      {"just within the calm share", 36.0f, 40.0f, 1.0f},
      {"a little short", 39.6f, 40.0f, 1.1f},
      {"far too short: no more than the most", 80.0f, 40.0f, DrivePilot::MOST_HURRY},
      {"the timer at zero", 10.0f, 0.0f, DrivePilot::MOST_HURRY},
  };
  // The cases fit needed / (0.9 * left), kept between 1 and MOST_HURRY: 39.6 / 36 = 1.1.
  for (const auto& c : cases) EXPECT_NEAR(DrivePilot::Hurry(c.needed, c.left), c.expected, 1e-4f) << c.name;
}

TEST(DriveModelTest, AFeltBandReplacesTheDefaultAndSettlesTowardsNewFeelings) {
  DriveModel model;
  EXPECT_FLOAT_EQ(model.Acceleration(0.0f), DriveModel::DEFAULT_PULL);
  EXPECT_FLOAT_EQ(model.Acceleration(DriveModel::DEFAULT_TOP + 5.0f), 0.0f);
  model.Feel(10.5f, 3.0f);
  // 10.2 shares a band with 10.5, so it returns the first feeling unblended.
  EXPECT_FLOAT_EQ(model.Acceleration(10.2f), 3.0f);
  model.Feel(10.5f, 4.0f);
  EXPECT_FLOAT_EQ(model.Acceleration(10.2f), 3.0f + DriveModel::LEARNING * 1.0f);
  model.Feel(12.0f, -2.0f);
  EXPECT_FLOAT_EQ(model.Acceleration(12.0f), 0.0f) << "a braked stretch never reads as pull below zero";
  // No feeling touched this band, so the default line still holds, falling to zero at DEFAULT_TOP.
  EXPECT_FLOAT_EQ(model.Acceleration(5.0f), DriveModel::DEFAULT_PULL * (1.0f - 5.0f / DriveModel::DEFAULT_TOP));
}

}  // namespace
}  // namespace game
