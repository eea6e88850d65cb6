/*
 * Takes triangle meshes for a collider, drops the triangles that cannot be used, and describes the
 * rest to the physics world.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The range check comes first because the vertices are read next. The cross product is twice the
// area, so two perpendicular edges of 0.0001 give 1e-8, squared 1e-16, and are refused. A repeated
// index gives 0.
bool Usable(const std::vector<glm::vec3>& v, uint32_t a, uint32_t b, uint32_t c) {
  if (a >= v.size() || b >= v.size() || c >= v.size()) return false;
  glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
  return glm::dot(n, n) > 1e-14f;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  auto data = std::make_shared<TriangleMeshData>();
  data->Vertices = std::move(vertices);
  data->Indices = std::move(indices);
  SetMesh(std::shared_ptr<const TriangleMeshData>(std::move(data)));
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMeshData> value) {
  mesh = std::move(value);
  if (mesh) {
    const auto& idx = mesh->Indices;
    auto clean = std::make_shared<TriangleMeshData>();
    clean->Vertices = mesh->Vertices;
    // Left-over indices count as one dropped triangle: 7 indices are two triangles and one drop.
    size_t dropped = idx.size() % 3 ? 1 : 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (Usable(mesh->Vertices, idx[i], idx[i + 1], idx[i + 2])) clean->Indices.insert(clean->Indices.end(), {idx[i], idx[i + 1], idx[i + 2]});
      else ++dropped;
    }
    if (dropped > 0) {
      Log::Warning("The mesh of " + (IsAlive() ? Name() : std::string("a collider")) + " had " + std::to_string(dropped) +
                       " unusable triangles; they were dropped",
                   this);
      // The cleaned copy replaces the caller's data only if something was dropped; otherwise the
      // mesh stays shared.
      mesh = std::move(clean);
    }
  }
  ShapeChanged();
}

int MeshCollider::TriangleCount() const { return mesh ? static_cast<int>(mesh->Indices.size() / 3) : 0; }

ColliderShape MeshCollider::Describe() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Mesh;
  shape.Mesh = mesh;
  return shape;
}

}  // namespace engine
