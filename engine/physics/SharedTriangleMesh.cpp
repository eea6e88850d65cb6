/*
 * Bakes a mesh's index triples into scaled corner positions and uses their raw bytes as the key of
 * a process-wide list, so equal triangles at an equal scale share one Bullet mesh and one tree. Of
 * moves a match to the front, or builds a new entry and trims the list from the back. Sweep
 * removes entries that were neither asked for nor held elsewhere. The list and its triangle total
 * must change together.
 */
#include "engine/physics/SharedTriangleMesh.h"

#include <cstring>
#include <functional>
#include <limits>
#include <list>
#include <string_view>
#include <vector>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

struct Store {
  std::list<std::shared_ptr<SharedTriangleMesh>> meshes;  // most recent first
  // Sum of TrianglesOf over the list; the trimming in Of is only right while each insert and
  // removal adjusts it.
  size_t triangles = 0;
};

Store& Cache() {
  static Store kept;
  return kept;
}

// A corner is three floats, 12 bytes, so 72 bytes make 72 / 36 = 2 triangles.
size_t TrianglesOf(const std::string& corners) { return corners.size() / (3 * sizeof(glm::vec3)); }

}  // namespace

SharedTriangleMesh::SharedTriangleMesh(std::string corners, size_t hash) : corners(std::move(corners)), hash(hash) {
  Build();
}

std::shared_ptr<SharedTriangleMesh> SharedTriangleMesh::Of(const TriangleMeshData& data, glm::vec3 scale) {
  const auto& v = data.Vertices;
  const auto& idx = data.Indices;
  std::vector<glm::vec3> scaled;
  // Leftover indices that fill no triangle are dropped: 8 indices give 6 corners.
  scaled.reserve(idx.size() - idx.size() % 3);
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    for (size_t k = 0; k < 3; ++k) scaled.push_back(v[idx[i + k]] * scale);
  if (scaled.empty()) return nullptr;
  std::string corners(reinterpret_cast<const char*>(scaled.data()), scaled.size() * sizeof(glm::vec3));
  size_t hash = std::hash<std::string_view>{}(corners);

  Store& kept = Cache();
  // The hash only rules out mismatches quickly; the byte comparison decides, so a hash collision
  // cannot merge two different meshes.
  for (auto it = kept.meshes.begin(); it != kept.meshes.end(); ++it)
    if ((*it)->hash == hash && (*it)->corners == corners) {
      kept.meshes.splice(kept.meshes.begin(), kept.meshes, it);
      kept.meshes.front()->asked = true;
      return kept.meshes.front();
    }
  std::shared_ptr<SharedTriangleMesh> mesh(new SharedTriangleMesh(std::move(corners), hash));
  kept.meshes.push_front(mesh);
  kept.triangles += TrianglesOf(mesh->corners);
  // The new mesh sits at the front and survives even when it exceeds the limit alone. With 10000
  // triangles kept in one mesh and 8000 added, 18000 is over 16384, so the old one goes and 8000
  // remain.
  while (kept.triangles > KEPT_TRIANGLES && kept.meshes.size() > 1) {
    kept.triangles -= TrianglesOf(kept.meshes.back()->corners);
    kept.meshes.pop_back();
  }
  return mesh;
}

void SharedTriangleMesh::Sweep() {
  Store& kept = Cache();
  std::erase_if(kept.meshes, [&kept](const std::shared_ptr<SharedTriangleMesh>& mesh) {
    // A count of one means that only this list still holds the mesh.
    if (mesh->asked || mesh.use_count() > 1) return false;
    kept.triangles -= TrianglesOf(mesh->corners);
    return true;
  });
  // Cleared after the removal, so a mesh asked for since the last sweep outlasts this one and can
  // go at the next.
  for (auto& mesh : kept.meshes) mesh->asked = false;
}

size_t SharedTriangleMesh::Kept() { return Cache().meshes.size(); }

void SharedTriangleMesh::Build() {
  std::vector<glm::vec3> scaled(TrianglesOf(corners) * 3);
  std::memcpy(scaled.data(), corners.data(), corners.size());
  // The bounds Bullet would find itself by searching the triangles six times over: the
  // corners' least and greatest coordinates (a mesh shape has no margin).
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  // The bounds start inverted, so the first corner sets both.
  for (size_t i = 0; i < scaled.size(); i += 3) {
    triangles.addTriangle(ToBullet(scaled[i]), ToBullet(scaled[i + 1]), ToBullet(scaled[i + 2]));
    for (size_t k = 0; k < 3; ++k) {
      low = glm::min(low, scaled[i + k]);
      high = glm::max(high, scaled[i + k]);
    }
  }
  triangles.setPremadeAabb(ToBullet(low), ToBullet(high));
  tree = std::make_unique<btOptimizedBvh>();
  // The quantized tree (true) needs the bounds up front, and MakeShape must pass the same flag.
  tree->build(&triangles, true, ToBullet(low), ToBullet(high));
}

std::unique_ptr<btBvhTriangleMeshShape> SharedTriangleMesh::MakeShape() {
  // The final false stops the shape from building a tree of its own; the one set next stays owned
  // by this mesh.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true, false);
  shape->setOptimizedBvh(tree.get());
  return shape;
}

}  // namespace engine
