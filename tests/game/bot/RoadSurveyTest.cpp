// The road's own limits from its course and its surface.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/bot/RoadSurvey.h"

namespace game {
namespace {

using Sample = RoadSurvey::Sample;

std::vector<Sample> Straight(int metres) { return std::vector<Sample>(static_cast<size_t>(metres), Sample{}); }

// A circle of `radius` metres: the heading turns by 1/radius a metre.
std::vector<Sample> Circle(float radius, int metres) {
  std::vector<Sample> samples;
  for (int i = 0; i < metres; ++i) samples.push_back({static_cast<float>(i) / radius, 0.0f});
  return samples;
}

// A smooth hump `height` high and `length` long in the middle of a straight road.
std::vector<Sample> Hump(float height, int length, int metres) {
  auto samples = Straight(metres);
  int from = (metres - length) / 2;
  for (int i = 0; i <= length; ++i)
    samples[static_cast<size_t>(from + i)].Height =
        0.5f * height * (1.0f - std::cos(glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(length)));
  return samples;
}

TEST(RoadSurveyTest, Limits) {
  RoadSurvey::Settings settings;
  struct {
    const char* name;
    std::vector<Sample> road;
    int at;
    float expected;
    float tolerance;
  } cases[] = {
      {"a flat straight limits nothing", Straight(50), 25, settings.TopSpeed, 0.0f},
      {"a bend of 40 m radius", Circle(40.0f, 50), 25, std::sqrt(settings.LateralAcceleration * 40.0f), 0.05f},
      {"a wide bend of 250 m radius", Circle(250.0f, 50), 25, std::sqrt(settings.LateralAcceleration * 250.0f), 0.5f},
      {"a bend wide enough limits nothing", Circle(1000.0f, 50), 25, settings.TopSpeed, 0.0f},
      // Over the crest the surface bends by height / 2 * (2 pi / length)² a metre.
      {"the crest of a hump", Hump(0.6f, 8, 50), 25,
       std::sqrt(settings.VerticalAcceleration / (0.3f * std::pow(glm::two_pi<float>() / 8.0f, 2.0f))), 0.4f},
      {"beside the hump the road is free again", Hump(0.6f, 8, 50), 10, settings.TopSpeed, 0.0f},
  };
  for (const auto& c : cases) {
    auto limits = RoadSurvey::Limits(c.road, settings);
    ASSERT_EQ(limits.size(), c.road.size()) << c.name;
    EXPECT_NEAR(limits[static_cast<size_t>(c.at)], c.expected, c.tolerance) << c.name;
  }
}

TEST(RoadSurveyTest, ATurnOfTheHeadingPastAFullCircleIsStillABend) {
  // Headings are unwrapped: a road that has turned more than once still reads as bending.
  auto road = Circle(10.0f, 200);
  auto limits = RoadSurvey::Limits(road, {});
  EXPECT_NEAR(limits[150], std::sqrt(RoadSurvey::Settings{}.LateralAcceleration * 10.0f), 0.05f);
}

}  // namespace
}  // namespace game
