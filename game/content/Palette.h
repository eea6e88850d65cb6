// One lit material per colour, shared by every model that uses the colour, so that draws of
// a colour batch together.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Material;
}  // namespace engine

namespace game {

class Palette {
 public:
  static constexpr const char* SHADER = "Standard/Lit";

  static std::shared_ptr<engine::Material> Lit(glm::vec3 colour);
};

}  // namespace game
