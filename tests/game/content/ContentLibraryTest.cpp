// The shipped content as the gameplay scene reads it, and the check the runner makes first.
#include "game/content/ContentLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ContentLibraryTest, ShippedContentLoads) {
  ContentLibrary::Reset();
  ASSERT_EQ(ContentLibrary::Check(), "");
  auto& patterns = ContentLibrary::Get().Patterns();
  ASSERT_EQ(patterns.size(), 12u);
  // The first level is the gentle one: no obstacle stands on its road.
  for (auto& obstacle : patterns[0].Obstacles) {
    if (obstacle.Kind == PatternContent::ObstacleKind::Moving) continue;
    EXPECT_GT(std::abs(obstacle.At.Lateral), patterns[0].RoadWidth / 2 + 1.0f);
  }
  for (auto& pattern : patterns) {
    SCOPED_TRACE(pattern.File);
    bool kinds[3] = {};
    for (auto& obstacle : pattern.Obstacles) kinds[static_cast<int>(obstacle.Kind)] = true;
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]) << "every pattern has obstacles of all three kinds";
  }
  // Progress shows: no two patterns share the colours of their field and their sky.
  for (size_t a = 0; a < patterns.size(); ++a)
    for (size_t b = a + 1; b < patterns.size(); ++b)
      EXPECT_FALSE(patterns[a].Colours.Field == patterns[b].Colours.Field ||
                   patterns[a].Colours.SkyHorizon == patterns[b].Colours.SkyHorizon)
          << patterns[a].Name << " and " << patterns[b].Name;
}

TEST(ContentLibraryTest, BadContentIsReportedWithItsFile) {
  auto dir = std::filesystem::temp_directory_path() / ("towline-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(dir / "vehicles");
  std::ofstream(dir / "levels" / "00.json") << R"({"name": "x", "time": 0})";
  ::setenv("TOWLINE_ASSETS_DIR", dir.c_str(), 1);
  ContentLibrary::Reset();
  std::string reason = ContentLibrary::Check();
  ::unsetenv("TOWLINE_ASSETS_DIR");
  ContentLibrary::Reset();
  std::filesystem::remove_all(dir);
  EXPECT_NE(reason.find("00.json: field 'time'"), std::string::npos) << reason;
}

}  // namespace
}  // namespace game
