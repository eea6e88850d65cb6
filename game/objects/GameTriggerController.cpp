// Scene-wired trigger that fires its actions once per arming.
#include "game/objects/GameTriggerController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Runs the wired actions on a contact or on request, with _active as the latch between them.
// Contacts of every kind end in CollissionActive, which fires only while the latch is open;
// SetActive bypasses that check, and its false opens the latch again.
void GameTriggerController::SetActive(bool value) {
  _active = value;
  if (value) _action.Invoke();
}

void GameTriggerController::OnWheelEnter(engine::GameObject& other) { CollissionActive(other); }

bool GameTriggerController::Compatible(const engine::Collider& collider) const {
  engine::Ref<engine::Rigidbody> body = collider.AttachedRigidbody();
  // The tag is read from the body's object, so a collider on an untagged child still counts.
  return body && HasTag(body->GetGameObject());
}

bool GameTriggerController::HasTag(const engine::GameObject& object) const {
  return std::any_of(_collideWithTags.begin(), _collideWithTags.end(), [&](const std::string& tag) { return object.CompareTag(tag); });
}

void GameTriggerController::OnTriggerEnter(engine::Collider& other) {
  if (_byPhys) return;
  CollissionActive(other.GetGameObject());
}

void GameTriggerController::OnCollisionEnter(const engine::Collision& collision) {
  if (!_byPhys || !Compatible(*collision.OtherCollider)) return;
  CollissionActive(collision.OtherCollider->GetGameObject());
}

void GameTriggerController::CollissionActive(engine::GameObject&) {
  if (!_byCollider || _active) return;
  // Latched before the actions run, so a contact they cause cannot fire them again.
  _active = true;
  _action.Invoke();
}

}  // namespace game
