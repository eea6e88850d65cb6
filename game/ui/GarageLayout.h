// The garage's screen: a header with the page tabs and the balance, the showcase of the
// selected item, and a sheet with the item grid, the random unlock, free coins and close.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/content/CatalogueContent.h"

namespace game {

class UIGarage;

class GarageLayout {
 public:
  // The panel on `canvas`, inactive: the cars and trailers the menu reckons with, drawn from
  // the catalogue (plain ones where it has fewer). The selection starts at the player's.
  static engine::Ref<UIGarage> Build(engine::Transform& canvas, const CatalogueContent& catalogue);
};

}  // namespace game
