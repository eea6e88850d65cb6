// One car or trailer button of the garage: owned or locked backgrounds, the owned mark, and
// the selection frame that also serves as the highlight of the unlock animation.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UIGarage;

class UIGarageCarItem : public engine::Behaviour {
 public:
  engine::Ref<UIGarage> Garage;
  engine::Ref<engine::Button> Button;
  // Index of the car or trailer shown.
  int32_t CarIndex = 0;
  engine::Ref<engine::GameObject> ObjCollectedBackground;
  engine::Ref<engine::GameObject> ObjNotCollectedBackground;
  engine::Ref<engine::GameObject> ObjSelected;
  engine::Ref<engine::GameObject> ObjCollected;

  // Shows the item as owned or locked from the progress.
  void Setup(int index, bool car);
  void Select();
  void Deselect();
  // An owned item becomes the current one; a locked item does nothing.
  void OnButtonClick();

  bool IsCar() const { return isCar; }
  bool IsOwned() const;

 private:
  bool isCar = true;  // false: a trailer item
};

}  // namespace game
