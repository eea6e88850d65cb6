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

}  // namespace game
