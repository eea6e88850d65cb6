// Passes the pointer's pressed state on to a kinematic CarController.
#pragma once

#include "engine/core/Ref.h"
#include "game/vehicle/InputListener.h"

namespace game {

class CarController;

class CarInputListener : public InputListener {
 public:
  // The car whose pressed state this listener drives.
  engine::Ref<CarController> Cart;

  void OnInputChanged(bool isInput) override;
};

}  // namespace game
