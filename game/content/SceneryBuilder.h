// Dresses a pattern with its scenery in the pattern's colours. Still props are grouped into
// blocks of road, each merged at start into one mesh, as they share one material; the
// turning parts of windmills, turbines, cranes and lighthouses spin on their own; drifting
// clouds of snow, leaves, smoke or cloud puffs are kept by emitters above the ground. Props
// placed by rows are left out where they would stand on the road or on a moving obstacle's
// road. Scenery has no colliders: it stands off the road, and lost cargo lands on the field
// anyway.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/PatternContent.h"
#include "game/content/RoadFrame.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class SceneryBuilder {
 public:
  static constexpr float BLOCK_LENGTH = 100.0f;  // metres of road whose props merge together
  static constexpr float ROAD_CLEARANCE = 0.5f;  // metres a row's prop keeps from a road's verge
  static constexpr float PATH_HALF_WIDTH = 3.5f;  // of a moving obstacle's road

  SceneryBuilder(const RoadFrame& frame, const PatternContent::Look& look, engine::GameObject& parent)
      : frame(frame), look(look), parent(parent) {}

  // A moving obstacle's road, as world points, that rows keep clear of.
  void KeepClearOf(std::vector<glm::vec3> path) { paths.push_back(std::move(path)); }
  void Build(const std::vector<PatternContent::Scenery>& items);

 private:
  // Metres around its origin a prop covers at scale 1.
  static float Footprint(const PatternContent::Scenery& item);
  // Whether a prop at `point` covering `radius` metres would reach a road.
  bool Blocks(glm::vec3 point, float radius) const;
  void BuildProp(const PatternContent::Scenery& item, int index);
  void BuildEmitter(const PatternContent::Scenery& item, int index);
  engine::GameObject& Block(float percent);
  engine::GameObject& Group(const std::string& name);

  const RoadFrame& frame;
  const PatternContent::Look& look;
  engine::GameObject& parent;
  std::vector<std::vector<glm::vec3>> paths;
  std::map<int, engine::Ref<engine::GameObject>> blocks;
  std::map<std::string, engine::Ref<engine::GameObject>> groups;
};

}  // namespace game
