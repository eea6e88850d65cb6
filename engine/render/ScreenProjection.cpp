/*
 * Projects world points to pixels with matrices and camera figures copied at construction; a
 * camera that moves later needs a new object.
 */
#include "engine/render/ScreenProjection.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

ScreenProjection::ScreenProjection(const Camera& camera)
    : worldToClip(camera.ProjectionMatrix() * camera.WorldToCameraMatrix()),
      size(camera.PixelSize()),
      position(camera.GetTransform().Position()),
      forward(camera.GetTransform().Forward()) {}

glm::vec3 ScreenProjection::Project(glm::vec3 world) const {
  glm::vec4 clip = worldToClip * glm::vec4(world, 1.0f);
  // Avoids dividing by zero.
  glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
  float ahead = glm::dot(world - position, forward);
  // Maps -1..1 to 0..size: with a width of 800, x = 0 gives 400.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, ahead};
}

}  // namespace engine
