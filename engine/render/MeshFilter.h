// Holds the mesh a scene object shows; its MeshRenderer draws it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // May be none: the renderer then draws nothing.
  std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
