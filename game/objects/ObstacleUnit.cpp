// Crash reports and shield contacts of an obstacle.
#include "game/objects/ObstacleUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"

namespace game {

// Sorts contacts by tag: a collision with the player reports a crash to the level run, a trigger
// entry by the shield asks the obstacle to switch off. Both answers are virtual, so derived
// obstacles can add their own.
void ObstacleUnit::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.OtherObject && collision.OtherObject->CompareTag(Tags::PLAYER)) OnPlayerCollision();
}

void ObstacleUnit::OnPlayerCollision() { GameplayManager::Instance()->OnPlayerCarCollision(*this); }

void ObstacleUnit::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().CompareTag(Tags::PLAYER_SHIELD)) DisableObstacleUnit(false);
}

void ObstacleUnit::DisableObstacleUnit(bool) {}

}  // namespace game
