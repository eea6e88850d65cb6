// Builds the obstacles of a pattern from their content: a plain obstacle standing by or on
// the road, an animated one that swings from a gantry, slides across or rises out of the
// road, and a moving one that drives along a road of its own. Every obstacle object is on
// the layer "Obstacle", which the moving obstacles' look-ahead ray sees.
#pragma once

#include "engine/core/Ref.h"
#include "game/content/PatternContent.h"
#include "game/content/RoadFrame.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ObstacleBuilder {
 public:
  // Height of a swinging obstacle's pivot above the top of the obstacle, metres.
  static constexpr float SWING_ARM = 5.0f;
  // Clearance under a swinging obstacle at the bottom of its swing.
  static constexpr float SWING_CLEARANCE = 0.4f;
  // A moving obstacle's body starts this far behind its origin, so the look-ahead ray from
  // the origin never starts inside its own collider.
  static constexpr float MOVING_NOSE_GAP = 0.3f;
  // Metres between the points of a moving obstacle's road where it runs along the level's.
  static constexpr float PATH_STEP = 8.0f;
  static constexpr float MOVING_MASS = 2500.0f;

  ObstacleBuilder(const RoadFrame& frame, engine::GameObject& parent, int obstacleLayer)
      : frame(frame), parent(parent), layer(obstacleLayer) {}

  engine::Ref<engine::GameObject> Build(const PatternContent::Obstacle& obstacle, int index) const;
  // World points of a moving obstacle's road.
  std::vector<glm::vec3> PathPoints(const std::vector<PatternContent::Placement>& path) const;

 private:
  engine::Ref<engine::GameObject> BuildPlain(const PatternContent::Obstacle& o, const std::string& name) const;
  engine::Ref<engine::GameObject> BuildAnimated(const PatternContent::Obstacle& o, const std::string& name) const;
  engine::Ref<engine::GameObject> BuildMoving(const PatternContent::Obstacle& o, const std::string& name) const;
  void BuildGantry(const RoadFrame::Pose& pose, float pivotHeight, const std::string& name) const;
  // What a rising or sliding obstacle moves in, standing still: posts beside a rising bar, a
  // collar round a rising post, a rail under a sliding block.
  void BuildGuide(const RoadFrame::Pose& pose, const PatternContent::Obstacle& o, const std::string& name) const;
  engine::Ref<engine::GameObject> Child(engine::GameObject& of, const std::string& name, glm::vec3 localPosition) const;
  void AddShape(engine::GameObject& model, const PatternContent::Obstacle& o, glm::vec3 centre, bool collider) const;

  const RoadFrame& frame;
  engine::GameObject& parent;
  int layer;
};

}  // namespace game
