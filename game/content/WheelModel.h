// Shows a wheel where its wheel collider says it is: at the suspension's travel, steered and
// spinning. Sits on the wheel's model object, a child of the wheel collider's object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class WheelCollider;
}  // namespace engine

namespace game {

class WheelModel : public engine::Behaviour {
 public:
  engine::Ref<engine::WheelCollider> Wheel;

  void LateUpdate() override;
};

}  // namespace game
