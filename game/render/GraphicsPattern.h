// One quality tier of the matcap pipeline: what it draws and at which size.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"

namespace game {

struct GraphicsPattern {
  // The main camera runs the bloom chain instead of a plain copy to the screen.
  bool useBloom = false;
  // Stored, not read.
  bool useExtraRenderForBloomBlicks = false;
  // Offscreen scene target size over screen size; also the standard pipeline's render scale.
  float renderScale = 1.0f;
  // Stored, not read.
  float nativeScale = 1.0f;
  // The wanted state of the global fog switch.
  bool useFog = true;
  // The culling mask forced onto the main camera.
  uint32_t drawLayers = engine::Layers::ALL;
  bool useShadows = false;
  // Up to two shadow cameras, side by side in the atlas.
  bool useDoubleShadows = false;
  // Pixels of one shadow camera's cell in the atlas.
  glm::vec2 shadowMapResolution{512.0f, 512.0f};

  bool operator==(const GraphicsPattern&) const = default;
};

}  // namespace game
