#include "game/content/Palette.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "engine/render/Material.h"

namespace game {

namespace {

uint32_t Key(glm::vec3 colour) {
  auto channel = [](float c) { return static_cast<uint32_t>(std::lround(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  return (channel(colour.r) << 16) | (channel(colour.g) << 8) | channel(colour.b);
}

}  // namespace

std::shared_ptr<engine::Material> Palette::Lit(glm::vec3 colour) {
  static std::map<uint32_t, std::shared_ptr<engine::Material>> materials;
  auto& material = materials[Key(colour)];
  if (!material) {
    material = std::make_shared<engine::Material>(SHADER);
    material->name = "Lit " + std::to_string(Key(colour));
    material->SetColor(glm::vec4(colour, 1.0f));
  }
  return material;
}

}  // namespace game
