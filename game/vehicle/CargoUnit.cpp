// Cargo loss on contact with anything but the car or the trailer.
#include "game/vehicle/CargoUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/physics/Collision.h"
#include "game/objects/Tags.h"
#include "game/services/SoundService.h"
#include "game/vehicle/Trailer.h"

namespace game {

// The first contact with an object tagged neither as player nor as trailer marks the unit lost,
// plays a sound and starts the routine that swaps the models and later destroys the object.
void CargoUnit::OnCollisionEnter(const engine::Collision& collision) {
  if (!isActive) return;
  const engine::GameObject& other = *collision.OtherObject;
  if (other.CompareTag(Tags::PLAYER) || other.CompareTag(Tags::PLAYER_TRAILER)) return;
  // Cleared before the routine starts, so further contacts during the wait cannot lose the same
  // unit twice.
  isActive = false;
  SoundService::Play(GameSound::CargoLost);
  StartRoutine(Lose());
}

engine::Routine CargoUnit::Lose() {
  Trailer->OnCargoDestroyed(*this);
  engine::Transform& transform = GetTransform();
  transform.GetChild(0).GetGameObject().SetActive(false);
  // The identity rotation sets the broken form upright however the unit had tumbled.
  transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform.GetChild(transform.ChildCount() - 1).GetGameObject().SetActive(true);
  co_await engine::WaitSeconds{BROKEN_SECONDS};
  engine::Destroy(GetGameObject());
}

}  // namespace game
