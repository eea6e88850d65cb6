// Marks the renderer that draws the sky: the last enabled sky object publishes its renderer,
// and disabling any sky object clears it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class SkyboxObject : public engine::Behaviour {
 public:
  // The published sky renderer, one for all sky objects; none at start.
  static inline engine::Ref<engine::MeshRenderer> skybox;
  // The renderer this object publishes.
  engine::Ref<engine::MeshRenderer> currentRenderer;

  void OnEnable() override { skybox = currentRenderer; }
  void OnDisable() override { skybox.reset(); }
};

}  // namespace game
