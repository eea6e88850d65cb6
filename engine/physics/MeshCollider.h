// Static triangle-mesh geometry (roads, terrain). It never joins a rigid body's shape: under
// a body it stays static geometry of its own. Build long roads from several moderate meshes
// (see RoadMesh) rather than one huge one, so that wheel rays stay precise.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Vertices in the object's local frame, three indices per triangle. Indices that point past
  // the vertices, and degenerate triangles, are dropped with a warning.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  void SetMesh(std::shared_ptr<const TriangleMeshData> mesh);
  const std::shared_ptr<const TriangleMeshData>& Mesh() const { return mesh; }
  int TriangleCount() const;

 private:
  ColliderShape Describe() const override;
  std::shared_ptr<const TriangleMeshData> mesh;
};

}  // namespace engine
