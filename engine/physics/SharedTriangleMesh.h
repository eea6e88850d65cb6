// A triangle mesh as Bullet collides with it, its triangles and their bounding volume tree,
// shared by every mesh collider of the same triangles at the same scale and kept after the last
// one goes until a sweep finds it not asked for since the sweep before: a level built again
// (its field on every load, its road on every reload) finds the tree made instead of making it
// again, when each load sweeps once. A shape over a shared mesh is the same as one Bullet
// builds on its own (the same bounds, the same tree), so it collides the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"

namespace engine {

class SharedTriangleMesh {
 public:
  // Triangles of the meshes kept, past which the least recently asked for go before a sweep.
  static constexpr size_t KEPT_TRIANGLES = 16384;

  // The mesh of `data` scaled by `scale`; none when it has no triangles.
  static std::shared_ptr<SharedTriangleMesh> Of(const TriangleMeshData& data, glm::vec3 scale);
  // Lets go of the meshes not asked for since the sweep before that no collider uses.
  static void Sweep();
  // How many meshes are kept, for tests.
  static size_t Kept();

  // A shape over the mesh and its tree; the mesh must outlive it.
  std::unique_ptr<btBvhTriangleMeshShape> MakeShape();

 private:
  SharedTriangleMesh(std::string corners, size_t hash);
  void Build();

  std::string corners;  // the scaled corners' bytes, three per triangle: what makes the mesh
  size_t hash;
  bool asked = true;  // since the last sweep
  btTriangleMesh triangles{true, false};
  std::unique_ptr<btOptimizedBvh> tree;
};

}  // namespace engine
