// A configurable trigger that runs an action list wired in the scene, fired once by a
// contact (trigger entry, or a physical collision with a tagged body) or from outside.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "game/objects/IActivable.h"
#include "game/objects/Tags.h"

namespace game {

class GameTriggerController : public engine::Behaviour, public IActivable {
 public:
  // The trigger has fired, or was set active.
  bool _active = false;
  // Tags accepted on a physical collision. Scene data may replace them.
  engine::List<std::string> _collideWithTags{Tags::PLAYER, Tags::ENEMY};
  // Run when the trigger fires. Scene data.
  engine::Event<> _action;
  // Contacts may fire the trigger at all.
  bool _byCollider = false;
  // Fire on physical collisions with a tagged body instead of on trigger entry.
  bool _byPhys = false;
  // Declared; unused.
  float distance = 0.0f;

  bool GetActive() const override { return _active; }
  // Setting true runs the actions, also when already active; false re-arms contacts.
  void SetActive(bool value) override;
  // A wheel contact reported by other scene components.
  void OnWheelEnter(engine::GameObject& other);
  // The collider is part of a rigid body whose object carries an accepted tag.
  bool Compatible(const engine::Collider& collider) const;
  bool HasTag(const engine::GameObject& object) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void CollissionActive(engine::GameObject& other);
};

}  // namespace game
