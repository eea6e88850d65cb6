// Triangles with per-vertex positions, normals, tangents, texture coordinates and colours,
// split into sub-meshes (one per material slot). Shared between mesh filters through
// shared_ptr; every change raises the version so the GPU copy is refreshed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

class Mesh;

// One piece of a combined mesh: a sub-mesh of `mesh` moved by `transform`.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  int subMesh = 0;
  glm::mat4 transform{1.0f};
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<glm::vec3>& Vertices() const { return vertices; }
  const std::vector<glm::vec3>& Normals() const { return normals; }
  const std::vector<glm::vec4>& Tangents() const { return tangents; }
  const std::vector<glm::vec2>& UVs() const { return uvs; }
  const std::vector<glm::vec4>& Colors() const { return colors; }
  int VertexCount() const { return static_cast<int>(vertices.size()); }

  // Attributes other than positions may be empty, or else have one entry per vertex.
  void SetVertices(std::vector<glm::vec3> values);
  void SetNormals(std::vector<glm::vec3> values);
  void SetTangents(std::vector<glm::vec4> values);
  void SetUVs(std::vector<glm::vec2> values);
  void SetColors(std::vector<glm::vec4> values);

  int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
  void SetSubMeshCount(int count);
  // Three indices per triangle, clockwise seen from the front. A bad sub-mesh index or an
  // index past the vertices raises an error.
  void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  const std::vector<uint32_t>& Triangles(int subMesh = 0) const;
  int TriangleCount() const;

  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds; }

  // Unique for the process, never reused; with the version it names the GPU copy.
  uint64_t Id() const { return id; }
  uint64_t Version() const { return version; }

  // One mesh holding every piece, with normals and tangents turned by each piece's matrix
  // and the triangles in a single sub-mesh.
  static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& pieces,
                                       const std::string& name = "Combined mesh");

 private:
  void Changed() { ++version; }
  void CheckAttribute(size_t count, const char* what) const;

  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<std::vector<uint32_t>> subMeshes{1};
  Bounds bounds;
  uint64_t id;
  uint64_t version = 1;
};

}  // namespace engine
