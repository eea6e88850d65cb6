// The one lit material every model of the game's content shares. Models carry their colours
// in their vertices, so a car, a stretch of road or a merged block of scenery is one draw,
// and merging scenery by material gathers a whole block into one mesh.
#pragma once

#include <memory>

namespace engine {
class Material;
}  // namespace engine

namespace game {

class Palette {
 public:
  static constexpr const char* SHADER = "Standard/Lit";
  static constexpr const char* SHADE_SHADER = "Standard/Lit Transparent";
  static constexpr float SHADE_ALPHA = 0.13f;

  // White, so the vertex colours show as they are.
  static std::shared_ptr<engine::Material> Painted();
  // The same seen through, as a shadow on the ground is: each layer of it darkens what lies
  // under it by SHADE_ALPHA of the way to its vertex colour.
  static std::shared_ptr<engine::Material> Shade();
};

}  // namespace game
