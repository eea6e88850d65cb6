// What a camera hands the culling: its matrices, position and layer mask at that moment.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Camera;

struct CullingParameters {
  glm::mat4 worldToCamera{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;
  const Camera* camera = nullptr;
};

}  // namespace engine
