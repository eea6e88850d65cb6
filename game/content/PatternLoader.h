// Loads level patterns from assets/levels/, refusing a file that the level could not be built
// from (a missing field, an unknown kind, a road of fewer than two points, a time of zero).
#pragma once

#include <filesystem>
#include <vector>

#include "game/content/PatternContent.h"

namespace game {

class PatternLoader {
 public:
  static constexpr int MAX_TIME = 3600;
  static constexpr float MAX_HEIGHT = 6.0f;      // metres of the road above the field
  static constexpr float MAX_SLOPE = 0.2f;        // rise over run of one road segment
  static constexpr float MAX_TURN_DEGREES = 60.0f;  // between two road segments
  static constexpr float MAX_START_HEADING_DEGREES = 15.0f;  // cars start facing +z

  static PatternContent Load(const std::filesystem::path& file);
  // Every *.json of the folder in file-name order, which is the play order.
  static std::vector<PatternContent> LoadDirectory(const std::filesystem::path& dir);
};

}  // namespace game
