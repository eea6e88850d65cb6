// The gamble chests' screen: the car to win on its podium, the panel's keys, a grid of nine
// chests, the offer of more keys or leaving, and the car-won view.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/content/CatalogueContent.h"

namespace game {

class UIPanelGambleChests;

class GambleChestsLayout {
 public:
  static constexpr int CHESTS = 9;

  // The panel on `canvas`, inactive, with one podium car per car the menu reckons with.
  static engine::Ref<UIPanelGambleChests> Build(engine::Transform& canvas, const CatalogueContent& catalogue);
};

}  // namespace game
