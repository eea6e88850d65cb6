/*
 * Makes each of two materials on its first request and hands that same object to every later
 * caller, so a change made through one pointer shows on everything drawn with it.
 */
#include "game/content/Palette.h"

#include "engine/render/Material.h"

namespace game {

std::shared_ptr<engine::Material> Palette::Painted() {
  static const auto material = [] {
    auto painted = std::make_shared<engine::Material>(SHADER);
    painted->name = "Painted";
    painted->SetColor(glm::vec4(1.0f));
    return painted;
  }();
  return material;
}

std::shared_ptr<engine::Material> Palette::Shade() {
  static const auto material = [] {
    auto shade = std::make_shared<engine::Material>(SHADE_SHADER);
    shade->name = "Shade";
    shade->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, SHADE_ALPHA));
    return shade;
  }();
  return material;
}

}  // namespace game
