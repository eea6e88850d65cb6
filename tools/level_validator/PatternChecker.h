// Looks at one level pattern as the gameplay scene builds it, before anyone drives it: the
// car's drop onto the road's start, the level end across the road's end, the key's start,
// each obstacle against what its kind is for, the moving obstacles' own roads and the time
// limit. Needs a running headless engine; each inspection loads a scene of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/bot/RoadPlace.h"
#include "game/content/PatternContent.h"

namespace engine {
class GameObject;
class TrackSpline;
}  // namespace engine

namespace game {

class PatternChecker {
 public:
  // A steady pace, m/s, at which the whole road must fit in the time limit.
  static constexpr float CAREFUL_SPEED = 10.0f;
  // Half the width a car and trailer need, metres: an animated obstacle must leave at
  // least this much of the road's middle open for MIN_GAP seconds of every cycle.
  static constexpr float CORRIDOR = 1.3f;
  static constexpr float MIN_GAP = 0.8f;
  static constexpr float CAR_HEIGHT = 1.6f;  // metres; what is above it is out of the way
  // Metres beyond the road's edge a plain obstacle may stand and still punish a wide line.
  static constexpr float PLAIN_REACH = 6.0f;
  static constexpr float SAMPLE_SECONDS = 0.05f;  // between two looks at an animated obstacle

  // Every problem found with pattern `index`, one line each; none when it is sound.
  static std::vector<std::string> Check(const PatternContent& content, int index);

 private:
  PatternChecker(const PatternContent& content, engine::GameObject& root);

  void CheckDrop();
  void CheckLevelEnd();
  void CheckKey();
  void CheckPlain(engine::GameObject& obstacle);
  void CheckAnimated(engine::GameObject& obstacle, const std::vector<Footprint>& cycle, float period);
  void CheckMoving(engine::GameObject& obstacle);
  void CheckTime();
  void CheckObstacles();
  // Whether a look straight down from `above` first meets the road; by default it sees what
  // the game's drop sees.
  bool HitsRoad(glm::vec3 above, uint32_t layers = engine::Layers::DEFAULT_RAYCAST) const;
  bool InRoad(const engine::GameObject& object) const;
  void Problem(const std::string& text) { problems.push_back(text); }

  const PatternContent& content;
  engine::GameObject& root;
  engine::Ref<engine::TrackSpline> road;
  float halfWidth;
  std::vector<std::string> problems;
};

}  // namespace game
