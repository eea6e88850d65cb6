/*
 * Builds small triangle meshes from a few numbers and shares them through MeshCache. Each public
 * shape but Faceted passes the cache a name, the numbers that define it and a function that builds
 * it. The builders for cones, roofs, rocks and frustums list loose triangles, three corners each
 * in either winding, and Faceted turns them outward and makes the mesh. Wheels, boxes, cylinders
 * and spheres come from the engine's primitives instead.
 */
#include "game/content/LowPolyMeshes.h"

#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "game/content/MeshCache.h"
#include "game/content/MersenneDraws.h"

namespace game {

namespace {

// Angle 0 points along +z and a quarter turn along +x.
glm::vec3 Around(float angle, float radius, float y) {
  return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

std::shared_ptr<engine::Mesh> MakeCone(float radius, float height, int segments) {
  std::vector<glm::vec3> corners;
  glm::vec3 apex(0, height, 0), base(0, 0, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    glm::vec3 p0 = Around(a0, radius, 0), p1 = Around(a1, radius, 0);
    // One side triangle and one base triangle per segment: 8 segments give 16 triangles and 48
    // corners.
    corners.insert(corners.end(), {apex, p0, p1, base, p1, p0});
  }
  // A point on the axis, 0.3 of the way up, lies inside the cone, behind each of its faces.
  return LowPolyMeshes::Faceted(corners, glm::vec3(0, height * 0.3f, 0));
}

std::shared_ptr<engine::Mesh> MakeRoof(glm::vec3 size) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 lb(-h.x, 0, -h.z), lf(-h.x, 0, h.z), rb(h.x, 0, -h.z), rf(h.x, 0, h.z);
  glm::vec3 tb(0, size.y, -h.z), tf(0, size.y, h.z);
  std::vector<glm::vec3> corners{lb, lf, tf, lb, tf, tb,   // left slope
                                 rb, tb, tf, rb, tf, rf,   // right slope
                                 lf, rf, tf, lb, tb, rb,   // gables
                                 lb, rb, rf, lb, rf, lf};  // underside
  return LowPolyMeshes::Faceted(corners, glm::vec3(0, size.y * 0.3f, 0));
}

std::shared_ptr<engine::Mesh> MakeRock(float radius, float squash, unsigned seed) {
  MersenneDraws random(seed);
  std::uniform_real_distribution<float> lump(0.75f, 1.15f);
  const int around = 6;
  // The rock reaches a little below y = 0: with radius 2 its lowest point is at -0.3.
  float bottom = -0.15f * radius;
  glm::vec3 top(0, radius * squash * lump(random), 0);
  std::vector<glm::vec3> ring;
  for (int i = 0; i < around; ++i) {
    // The offset is 0.225 to 0.345 of a step, so neighbours stay between 52.8 and 67.2 degrees
    // apart and the ring never crosses itself.
    float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f * lump(random)) / around;
    ring.push_back(Around(a, radius * lump(random), radius * squash * 0.35f * lump(random)));
  }
  std::vector<glm::vec3> corners;
  glm::vec3 base(0, bottom, 0);
  for (int i = 0; i < around; ++i) {
    glm::vec3 p0 = ring[i], p1 = ring[(i + 1) % around];
    corners.insert(corners.end(), {top, p0, p1, base, p1, p0});
  }
  return LowPolyMeshes::Faceted(corners, glm::vec3(0, radius * squash * 0.3f, 0));
}

std::shared_ptr<engine::Mesh> MakeFrustum(float radius, float topRadius, float height, unsigned seed) {
  MersenneDraws random(seed);
  std::uniform_real_distribution<float> lump(0.85f, 1.15f);
  const int around = 7;
  std::vector<glm::vec3> bottom, top;
  for (int i = 0; i < around; ++i) {
    float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f * lump(random)) / around;
    // One factor serves both rings, so bottom and top bulge together: at 1.1, radii 10 and 4
    // become 11 and 4.4.
    float f = lump(random);
    bottom.push_back(Around(a, radius * f, 0.0f));
    top.push_back(Around(a, topRadius * f, height * lump(random)));
  }
  std::vector<glm::vec3> corners;
  glm::vec3 cap(0, height, 0);
  for (int i = 0; i < around; ++i) {
    int j = (i + 1) % around;
    // Two triangles for the side and one for the top; the underside is left open.
    corners.insert(corners.end(), {bottom[i], bottom[j], top[j], bottom[i], top[j], top[i], top[i], top[j], cap});
  }
  return LowPolyMeshes::Faceted(corners, glm::vec3(0, height * 0.4f, 0));
}

std::shared_ptr<engine::Mesh> MakeWheel(float radius, float width) {
  auto cylinder = engine::MeshPrimitives::Cylinder(radius, width, 10);
  // Carries the y axis onto the x axis, about which the wheel turns.
  glm::mat4 sideways = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
  return engine::Mesh::Combine({{cylinder, 0, sideways}}, "Wheel");
}

}  // namespace

// Every triangle gets three vertices of its own, so no normal is shared across an edge and the
// faces look flat. The inside point must lie behind every face; one or two corners left over at
// the end are ignored.
std::shared_ptr<engine::Mesh> LowPolyMeshes::Faceted(const std::vector<glm::vec3>& corners, glm::vec3 inside) {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    glm::vec3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
    // Front faces wind so that cross(b - a, c - a) points out of them.
    glm::vec3 centre = (a + b + c) / 3.0f;
    // Swapping two corners reverses the cross product. For (0,0,0), (1,0,0), (0,1,0) it is +z;
    // with the inside point at (0,0,1) the dot product is -1, so b and c change places.
    if (glm::dot(glm::cross(b - a, c - a), centre - inside) < 0.0f) std::swap(b, c);
    for (glm::vec3 p : {a, b, c}) {
      indices.push_back(static_cast<uint32_t>(vertices.size()));
      vertices.push_back(p);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Faceted");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Cone(float radius, float height, int segments) {
  return MeshCache::Get("Cone", {radius, height, static_cast<double>(segments)},
                        [&] { return MakeCone(radius, height, segments); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Roof(glm::vec3 size) {
  return MeshCache::Get("Roof", {size.x, size.y, size.z}, [&] { return MakeRoof(size); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Rock(float radius, float squash, unsigned seed) {
  // Each number the builder uses is in the key, or two different shapes would share one mesh; a
  // 32-bit seed fits a double exactly.
  return MeshCache::Get("Rock", {radius, squash, static_cast<double>(seed)},
                        [&] { return MakeRock(radius, squash, seed); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Frustum(float radius, float topRadius, float height, unsigned seed) {
  return MeshCache::Get("Frustum", {radius, topRadius, height, static_cast<double>(seed)},
                        [&] { return MakeFrustum(radius, topRadius, height, seed); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Wheel(float radius, float width) {
  return MeshCache::Get("Wheel", {radius, width}, [&] { return MakeWheel(radius, width); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Box(glm::vec3 size) {
  // Roof uses the same three numbers, so the name is what keeps a box apart from a roof.
  return MeshCache::Get("Box", {size.x, size.y, size.z}, [&] { return engine::MeshPrimitives::Box(size); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Cylinder(float radius, float height, int segments) {
  return MeshCache::Get("Cylinder", {radius, height, static_cast<double>(segments)},
                        [&] { return engine::MeshPrimitives::Cylinder(radius, height, segments); });
}

std::shared_ptr<const engine::Mesh> LowPolyMeshes::Sphere(float radius, int segments, int rings) {
  return MeshCache::Get("Sphere", {radius, static_cast<double>(segments), static_cast<double>(rings)},
                        [&] { return engine::MeshPrimitives::Sphere(radius, segments, rings); });
}

}  // namespace game
