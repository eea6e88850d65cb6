// The pressed state to the car.
#include "game/vehicle/CarInputListener.h"

#include "game/vehicle/CarController.h"

namespace game {

void CarInputListener::OnInputChanged(bool isInput) {
  InputListener::OnInputChanged(isInput);
  Cart->OnInputChanged(isInput);
}

}  // namespace game
