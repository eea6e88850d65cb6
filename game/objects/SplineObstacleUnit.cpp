// A moving obstacle that keeps its distance from the one ahead by stopping for good.
#include "game/objects/SplineObstacleUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"

namespace game {

void SplineObstacleUnit::DisableObstacleUnit(bool ignoreOther) {
  ObstacleUnit::DisableObstacleUnit(ignoreOther);
  if (!Follower) return;
  Follower->SetEnabled(false);
  GetGameObject().GetComponent<engine::Rigidbody>()->SetUseGravity(true);
}

void SplineObstacleUnit::OnEnable() {
  GameplayManager::Instance()->SplineObstacles.Add(engine::Ref<SplineObstacleUnit>(this));
  // Without a layer of that name (-1) this picks the top layer.
  layer = 1u << (engine::Layers::NameToLayer(Tags::OBSTACLE_LAYER) & 31);
}

void SplineObstacleUnit::Update() {
  engine::Transform& transform = GetTransform();
  glm::vec3 origin = transform.Position() + glm::vec3(0.0f, LOOK_AHEAD_HEIGHT, 0.0f);
  if (engine::PhysicsWorld::Current().Raycast(origin, transform.Forward(), LOOK_AHEAD_DISTANCE, layer) && Follower)
    Follower->SetEnabled(false);
}

}  // namespace game
