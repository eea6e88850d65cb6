// One draw the backend makes: a sub-mesh with a material pass at a world matrix.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class Material;

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  int pass = 0;
  glm::mat4 localToWorld{1.0f};
  glm::vec4 shadowPlane{0.0f, 1.0f, 0.0f, 0.0f};  // see VisibleRenderer
};

}  // namespace engine
