// What a camera sees: the renderers inside its view and its layer mask, with their matrices.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class MeshRenderer;
class Mesh;

struct VisibleRenderer {
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  glm::mat4 localToWorld{1.0f};
  glm::vec3 center{0.0f};  // of the world bounds
  float distance = 0.0f;   // along the camera's forward axis, world units
  int layer = 0;
  // The ground the renderer's shadow falls on (casters only): unit normal in xyz, and w its
  // distance from the origin along it, so that dot(normal, p) = w on the plane.
  glm::vec4 shadowPlane{0.0f, 1.0f, 0.0f, 0.0f};
};

struct CullingResults {
  std::vector<VisibleRenderer> visibleRenderers;
  glm::vec3 cameraPosition{0.0f};
};

}  // namespace engine
