/*
 * Shows a garage item as owned or locked and passes presses on an owned one to the garage; Setup
 * runs first, since the ownership check reads the index and kind it stores.
 */
#include "game/ui/UIGarageCarItem.h"

#include "game/ui/UIGarage.h"
#include "game/vehicle/CarsManager.h"

namespace game {

void UIGarageCarItem::Setup(int index, bool car) {
  CarIndex = index;
  isCar = car;
  bool owned = IsOwned();
  ObjCollected->SetActive(owned);
  ObjCollectedBackground->SetActive(owned);
  ObjNotCollectedBackground->SetActive(!owned);
}

void UIGarageCarItem::Select() { ObjSelected->SetActive(true); }

void UIGarageCarItem::Deselect() { ObjSelected->SetActive(false); }

void UIGarageCarItem::OnButtonClick() {
  if (IsOwned()) Garage->OnCarClick(*this);
}

bool UIGarageCarItem::IsOwned() const {
  return isCar ? CarsManager::IsCarOwned(CarIndex) : CarsManager::IsTrailerOwned(CarIndex);
}

}  // namespace game
