// The ground beside a road and the bumps across it.
#include "game/content/RoadFrame.h"

#include <gtest/gtest.h>

#include "engine/spline/TrackSpline.h"

namespace game {
namespace {

class RoadFrameTest : public ::testing::Test {
 protected:
  RoadFrameTest() { spline.SetControlPoints({{0, 2, 0}, {0, 2, 100}}); }
  engine::TrackSpline spline;
};

TEST_F(RoadFrameTest, GroundFallsFromTheVergeToTheField) {
  RoadFrame frame(spline, 8.0f);
  const struct {
    float lateral;
    float height;  // beside a road 2 m above the field
  } cases[] = {
      {0.0f, 2.0f},    // centre line
      {-4.0f, 2.0f},   // left edge
      {6.5f, 2.0f},    // outer edge of the verge
      {7.5f, 1.6f},    // a metre down the embankment
      {-9.0f, 1.0f},   // half way down
      {30.0f, 0.0f},   // the field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lateral);
    EXPECT_NEAR(frame.GroundHeight(2.0f, c.lateral), c.height, 1e-4f);
  }
  EXPECT_NEAR(frame.FootLateral(2.0f), 4.0f + RoadFrame::VERGE + (2.0f + RoadFrame::FOOT_DEPTH) / 0.4f, 1e-4f);
}

TEST_F(RoadFrameTest, PlacementStandsOnTheGroundToTheRoadsRight) {
  RoadFrame frame(spline, 8.0f);
  auto pose = frame.Place({0.5f, 20.0f, 90.0f});
  EXPECT_NEAR(pose.Position.x, 20.0f, 1e-3f);
  EXPECT_NEAR(pose.Position.z, 50.0f, 1e-3f);
  EXPECT_NEAR(pose.Position.y, 0.0f, 1e-4f);
  glm::vec3 forward = pose.Rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "turned 90 degrees from the road's direction";
}

TEST_F(RoadFrameTest, BumpsRiseAndFallSmoothlyOverTheirLength) {
  RoadFrame frame(spline, 8.0f, {{0.5f, 0.4f, 4.0f}});
  EXPECT_FLOAT_EQ(frame.BumpHeight(47.9), 0.0f);
  EXPECT_NEAR(frame.BumpHeight(49.0), 0.2f, 1e-4f);
  EXPECT_NEAR(frame.BumpHeight(50.0), 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(frame.BumpHeight(52.1), 0.0f);
  EXPECT_NEAR(frame.Place({0.5f, 0.0f, 0.0f}).Position.y, 2.4f, 1e-3f);
}

}  // namespace
}  // namespace game
