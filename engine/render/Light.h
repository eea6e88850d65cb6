// A directional light shining along its object's forward axis. The first enabled light on
// an active object lights the scene.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Light : public Behaviour {
 public:
  Light() = default;
  Light(const Light& other) : Behaviour(other), color(other.color), intensity(other.intensity) {}
  ~Light() override;

  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  // World space, the way the light travels.
  glm::vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered = false;
};

}  // namespace engine
