// A drifting cloud of props around a point: a pool of copies of randomly chosen templates,
// spawned one at a time at a random spot across the emitter's forward axis, carried along
// that axis and put away when they grow old; optionally kept out of the top of the screen,
// where the HUD's counters are, and casting a shadow on the ground under them, which shows
// the drift where the copies themselves would be out of sight or kept out.
//
//   auto emitter = object->AddComponent<ClusterEmitter>();
//   emitter->Clusters.Add(cloudTemplate->GetTransform());  // templates, usually inactive
//   emitter->MaxClusters = 12; emitter->SpawnRate = 0.5f; emitter->LifeTime = 8.0f;
//   emitter->ClusterAcceleration = 3.0f; emitter->Size = {0.8f, 1.4f}; emitter->Shape = {5, 20};
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class ScreenProjection;
}  // namespace engine

namespace game {

class ClusterEmitter : public engine::Behaviour {
 public:
  // Templates to copy from.
  engine::List<engine::Ref<engine::Transform>> Clusters;
  // The copies made at start (the pool), and the age of each in seconds, same index.
  engine::List<engine::Ref<engine::Transform>> _clusters;
  engine::List<float> _clustersLifetime;
  // Size of the pool.
  int MaxClusters = 0;
  // Speed of every live copy along the emitter's forward axis, units per second.
  float ClusterAcceleration = 0.0f;
  // Seconds of game time between two spawns.
  float SpawnRate = 0.0f;
  // Seconds a copy lives.
  float LifeTime = 0.0f;
  // Range of the uniform scale factor (x = min, y = max).
  glm::vec2 Size{0.0f};
  // Range of the spawn radius factor (x = min, y = max).
  glm::vec2 Shape{0.0f};
  // Share of the main camera's screen height, from its top, where no live copy shows: a
  // copy any part of which would show there is not drawn. 0: none kept out.
  float ClearOfTop = 0.0f;
  // What each live copy casts straight down on the ground, ShadowDrop metres under the
  // emitter (its template, usually inactive); none when unset. Kept out of the top as the
  // copies are.
  engine::Ref<engine::Transform> Shadow;
  float ShadowDrop = 0.0f;
  // The shadows' pool, the copies' index.
  engine::List<engine::Ref<engine::Transform>> _shadows;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine Spawner();
  // Spawns the first inactive copy, if there is one.
  void SpawnOne();
  float RandomScale() const;
  // Puts copy `i`'s shadow under it, or away with it.
  void PlaceShadow(int i, const engine::ScreenProjection* camera);
  // Whether `cluster` may be drawn: not when any part of it would show in the kept-out top.
  // `camera` is the main camera's, none without one or without a kept-out top.
  bool Shown(const engine::Transform& cluster, const engine::ScreenProjection* camera) const;
  // Whether any part of `cluster` would show in the kept-out share of `camera`'s screen.
  bool ReachesTop(const engine::Transform& cluster, const engine::ScreenProjection& camera) const;
};

}  // namespace game
