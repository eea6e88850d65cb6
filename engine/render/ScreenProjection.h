// A camera's mapping from the world to its pixels, taken once so that many points can be
// projected while the camera stays where it is: the figures of Camera::WorldToScreenPoint,
// without making its matrices again for every point.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;

class ScreenProjection {
 public:
  explicit ScreenProjection(const Camera& camera);

  // Pixels from the bottom-left of the target; z is the distance in front of the camera.
  glm::vec3 Project(glm::vec3 world) const;
  // Pixel size of what the camera draws into.
  glm::vec2 PixelSize() const { return size; }

 private:
  glm::mat4 worldToClip;
  glm::vec2 size;
  glm::vec3 position;
  glm::vec3 forward;
};

}  // namespace engine
