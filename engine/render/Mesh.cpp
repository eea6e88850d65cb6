/*
 * Holds mesh data that is replaced a whole array at a time: each setter checks its input, moves it
 * in and raises the version. Positions go in first, because attribute counts and triangle indices
 * are checked against them. Combine follows the same path, gathering its pieces into plain arrays
 * and then passing them through the setters of a new mesh.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh(std::string name) : name(std::move(name)), id(NextMeshId()) {}

// The version starts again at 1, which stays unambiguous because the copy has its own id.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      uvs(other.uvs),
      colors(other.colors),
      subMeshes(other.subMeshes),
      bounds(other.bounds),
      id(NextMeshId()) {}

void Mesh::CheckAttribute(size_t count, const char* what) const {
  // Zero entries mean the attribute is absent: a mesh of 4 vertices takes 0 or 4 normals, and 3
  // raise an error.
  if (count != 0 && count != vertices.size())
    throw std::invalid_argument(std::string("mesh '") + name + "': " + std::to_string(count) + " " + what +
                                " for " + std::to_string(vertices.size()) + " vertices");
}

void Mesh::SetVertices(std::vector<glm::vec3> values) {
  vertices = std::move(values);
  // Bounds depend on positions alone, so no other setter refreshes them.
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> values) {
  CheckAttribute(values.size(), "normals");
  normals = std::move(values);
  Changed();
}

void Mesh::SetTangents(std::vector<glm::vec4> values) {
  CheckAttribute(values.size(), "tangents");
  tangents = std::move(values);
  Changed();
}

void Mesh::SetUVs(std::vector<glm::vec2> values) {
  CheckAttribute(values.size(), "texture coordinates");
  uvs = std::move(values);
  Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> values) {
  CheckAttribute(values.size(), "colours");
  colors = std::move(values);
  Changed();
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 1) throw std::invalid_argument("a mesh has at least one sub-mesh");
  // Growing adds empty sub-meshes; shrinking drops the last ones with their triangles.
  subMeshes.resize(static_cast<size_t>(count));
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= SubMeshCount())
    throw std::out_of_range("mesh '" + name + "' has no sub-mesh " + std::to_string(subMesh));
  // All checks come before the assignment, so a rejected call leaves the old triangles and version
  // in place.
  if (indices.size() % 3 != 0) throw std::invalid_argument("mesh '" + name + "': indices not in threes");
  for (uint32_t i : indices)
    if (i >= vertices.size()) throw std::out_of_range("mesh '" + name + "': index past the vertices");
  subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
  Changed();
}

const std::vector<uint32_t>& Mesh::Triangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount())
    throw std::out_of_range("mesh '" + name + "' has no sub-mesh " + std::to_string(subMesh));
  return subMeshes[static_cast<size_t>(subMesh)];
}

int Mesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes) n += s.size();
  return static_cast<int>(n / 3);
}

// Adds each triangle's normal to its three corners and normalizes the sums, so triangles sharing a
// vertex blend smoothly there, while duplicated vertices keep a hard edge. The cross product is
// left unnormalized on purpose of weight: its length is twice the triangle's area, so larger
// triangles count for more.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
  for (auto& s : subMeshes)
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      glm::vec3 a = vertices[s[t]], b = vertices[s[t + 1]], c = vertices[s[t + 2]];
      // Clockwise from the front in a left-handed world: (b - a) x (c - a) points outwards.
      glm::vec3 n = glm::cross(b - a, c - a);
      sum[s[t]] += n;
      sum[s[t + 1]] += n;
      sum[s[t + 2]] += n;
    }
  // A vertex used by no triangle, or whose normals cancel out, has a zero sum that cannot be
  // normalized; it gets straight up.
  for (auto& n : sum) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  normals = std::move(sum);
  Changed();
}

void Mesh::RecalculateBounds() {
  // front() needs at least one vertex, so an empty mesh gets default bounds.
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  glm::vec3 lo = vertices.front(), hi = vertices.front();
  for (auto& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

// Works in two passes: the first totals the sizes and finds which attributes occur in at least one
// piece, the second copies the data. Pieces without a mesh are skipped in both.
std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& pieces, const std::string& name) {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec4> tangents, colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  bool anyNormals = false, anyTangents = false, anyUvs = false, anyColors = false;
  size_t count = 0, corners = 0;
  for (auto& p : pieces)
    if (p.mesh) {
      anyNormals |= !p.mesh->normals.empty();
      anyTangents |= !p.mesh->tangents.empty();
      anyUvs |= !p.mesh->uvs.empty();
      anyColors |= !p.mesh->colors.empty();
      count += p.mesh->vertices.size();
      // Out-of-range sub-mesh numbers are clamped: 5 in a mesh of 2 becomes 1. The copying pass
      // must clamp the same way.
      int sub = std::min(std::max(p.subMesh, 0), p.mesh->SubMeshCount() - 1);
      corners += p.mesh->subMeshes[static_cast<size_t>(sub)].size();
    }
  positions.reserve(count);
  indices.reserve(corners);
  if (anyNormals) normals.reserve(count);
  if (anyTangents) tangents.reserve(count);
  if (anyUvs) uvs.reserve(count);
  if (anyColors) colors.reserve(count);
  for (auto& p : pieces) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    auto offset = static_cast<uint32_t>(positions.size());
    // Keeps normals perpendicular under uneven scaling: stretching x by 2 turns the normal (1, 1,
    // 0) into (0.5, 1, 0), still at right angles to the surface direction (1, -1, 0), now (2, -1,
    // 0).
    glm::mat3 turn = glm::inverseTranspose(glm::mat3(p.transform));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      positions.push_back(glm::vec3(p.transform * glm::vec4(m.vertices[i], 1.0f)));
      // An attribute must cover every vertex or none, so pieces lacking it are padded with a
      // default.
      if (anyNormals)
        normals.push_back(m.normals.empty() ? glm::vec3(0, 1, 0) : glm::normalize(turn * m.normals[i]));
      if (anyTangents) {
        glm::vec4 t = m.tangents.empty() ? glm::vec4(1, 0, 0, 1) : m.tangents[i];
        // Tangents lie in the surface and so take the plain matrix; w passes through unchanged.
        tangents.emplace_back(glm::normalize(glm::mat3(p.transform) * glm::vec3(t)), t.w);
      }
      if (anyUvs) uvs.push_back(m.uvs.empty() ? glm::vec2(0.0f) : m.uvs[i]);
      if (anyColors) colors.push_back(m.colors.empty() ? glm::vec4(1.0f) : m.colors[i]);
    }
    int sub = std::min(std::max(p.subMesh, 0), m.SubMeshCount() - 1);
    // All vertices of a piece are copied, even those its sub-mesh does not use, so shifting the
    // indices is enough: after a piece of 4 vertices, index 2 becomes 6.
    for (uint32_t i : m.subMeshes[static_cast<size_t>(sub)]) indices.push_back(i + offset);
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetTangents(std::move(tangents));
  mesh->SetUVs(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

}  // namespace engine
