// The settings panel's screen (three switches, rate and close) and the balance bar with the
// button that opens it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class UICurrencyBar;
class UISettings;

class SettingsLayout {
 public:
  // The panel on `canvas`, inactive, its switches showing the player's stored settings.
  static engine::Ref<UISettings> Build(engine::Transform& canvas);
  // A bar "CurrencyBar" at `anchor` of `parent`; its panel is set once that exists.
  static engine::Ref<UICurrencyBar> CurrencyBar(engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset);
};

}  // namespace game
