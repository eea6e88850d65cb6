// Dresses a pattern with trees, pines, rocks and houses beside the road. Scenery has no
// colliders: it stands well off the road, and lost cargo lands on the field anyway.
#pragma once

#include "game/content/PatternContent.h"
#include "game/content/RoadFrame.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class SceneryBuilder {
 public:
  SceneryBuilder(const RoadFrame& frame, engine::GameObject& parent) : frame(frame), parent(parent) {}

  void Build(const PatternContent::Scenery& item, int index) const;

 private:
  const RoadFrame& frame;
  engine::GameObject& parent;
};

}  // namespace game
