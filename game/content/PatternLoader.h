// Loads level patterns from assets/levels/, refusing a file that the level could not be built
// from (a missing field, an unknown kind, a road of fewer than two points, a time of zero).
#pragma once

#include <cstddef>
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
  // Limits far above the shipped patterns that keep a level's start quick: a longer road or
  // more parts would stall the start in building and in the physics broadphase.
  static constexpr float MAX_ROAD_LENGTH = 5000.0f;  // metres along the points
  static constexpr size_t MAX_ROAD_POINTS = 1000;
  static constexpr size_t MAX_BUMPS = 100;
  static constexpr size_t MAX_OBSTACLES = 200;
  static constexpr size_t MAX_PATH_POINTS = 50;  // of one moving obstacle
  static constexpr size_t MAX_PROPS = 2000;      // scenery props, every row counted out
  static constexpr float MAX_OBSTACLE_SIZE = 50.0f;  // metres in any dimension
  static constexpr float MAX_PROP_SIZE = 400.0f;     // metres in any dimension (fields, water)

  static PatternContent Load(const std::filesystem::path& file);
  // Every *.json of the folder in file-name order, which is the play order.
  static std::vector<PatternContent> LoadDirectory(const std::filesystem::path& dir);
};

}  // namespace game
