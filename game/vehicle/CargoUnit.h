// A piece of cargo on the trailer. Touching anything but the car or the trailer loses it: it
// leaves the trailer's cargo, shows its broken form (its last child) instead of its intact
// model (its first child) and is removed three seconds of game time later.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
struct Collision;
}  // namespace engine

namespace game {

class Trailer;

class CargoUnit : public engine::Behaviour {
 public:
  // Seconds of game time the broken form stays before the unit is removed.
  static constexpr double BROKEN_SECONDS = 3.0;

  // The trailer this unit rides on. Scene data.
  engine::Ref<game::Trailer> Trailer;
  // Reward value of one unit, reported at the level end.
  int32_t RewardCoins = 10;
  // Resting position in the parent's frame; the garage puts the unit back there.
  glm::vec3 StartPos{0.0f};

  // False once the unit is lost; never true again.
  bool IsActive() const { return isActive; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine Lose();

  bool isActive = true;
};

}  // namespace game
