// Sets the scene's ambient light and fog colours when its object is created (for an object
// built with its scene, once the scene is complete, so the builder sets the colours first).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace game {

class AmbientColor : public engine::Behaviour {
 public:
  // The engine's own colours unless the scene sets others.
  glm::vec4 color = engine::RenderSettings::Values{}.ambientLight;
  glm::vec4 colorFog = engine::RenderSettings::Values{}.fogColor;

  // Both colours at once, for animation or scene wiring.
  void ChangeColorImmediate(glm::vec4 ambient, glm::vec4 fog);

  void Awake() override;
};

}  // namespace game
