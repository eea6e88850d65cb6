/*
 * Builds each shape by adding vertices and indices to a local Builder, which then turns them into
 * a Mesh. Vertices are repeated wherever neighbouring faces need different normals or texture
 * coordinates, as at box edges, cap rims and seams. Triangles are wound clockwise as seen from the
 * side their normals face, the order Mesh expects.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Build moves the arrays out, so one builder serves one mesh.
struct Builder {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // a, b, c, d clockwise seen from the front.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Splits the quad along the a-c diagonal: corners 0, 1, 2, 3 give triangles 0-1-2 and 0-2-3.
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
  std::shared_ptr<Mesh> Build(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Positions must precede the rest, whose sizes and indices are checked against them.
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// A face with outward normal n = cross(v, u): u points right and v up as seen from outside.
void Face(Builder& b, glm::vec3 center, glm::vec3 u, glm::vec3 v) {
  glm::vec3 n = glm::normalize(glm::cross(v, u));
  // u and v are half-extents, reaching from the centre to the edges.
  uint32_t i0 = b.Add(center - u - v, n, {0, 0});
  uint32_t i1 = b.Add(center - u + v, n, {0, 1});
  uint32_t i2 = b.Add(center + u + v, n, {1, 1});
  uint32_t i3 = b.Add(center + u - v, n, {1, 0});
  b.Quad(i0, i1, i2, i3);
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  // The sign of u or v decides the facing: with v along +y, u along +x gives cross(v, u) along -z,
  // and u along -x gives +z.
  Face(b, -z, x, y);   // back side, facing -z
  Face(b, z, -x, y);   // facing +z
  Face(b, x, z, y);    // facing +x
  Face(b, -x, -z, y);  // facing -x
  Face(b, y, x, z);    // top
  Face(b, -y, x, -z);  // bottom
  return b.Build("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  // The last column repeats the first in position but has u = 1, so the texture does not run
  // backwards across the seam; 16 segments make 17 columns. Column i has its bottom vertex at 2i
  // and its top one at 2i + 1.
  for (int i = 0; i <= segments; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 n(std::sin(a), 0, std::cos(a));
    float u = static_cast<float>(i) / static_cast<float>(segments);
    b.Add(n * radius + glm::vec3(0, -h, 0), n, {u, 0});
    b.Add(n * radius + glm::vec3(0, h, 0), n, {u, 1});
  }
  // Angles grow clockwise seen from above, so bottom-top-next is clockwise from outside.
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
    b.Quad(2 * i + 2, 2 * i + 3, 2 * i + 1, 2 * i);
  // Caps get their own vertices, because their normals point along y and not outwards.
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n(0, side, 0);
    uint32_t center = b.Add(n * h, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int i = 0; i < segments; ++i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      glm::vec2 dir(std::sin(a), std::cos(a));
      // Maps the unit circle from -1..1 to 0..1, placing a round cut-out of the texture on the
      // cap.
      b.Add(glm::vec3(dir.x * radius, side * h, dir.y * radius), n, dir * 0.5f + 0.5f);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      // The remainder closes the fan: with 16 segments, i = 15 takes the first rim vertex as next.
      uint32_t cur = first + i, next = first + (i + 1) % static_cast<uint32_t>(segments);
      // The bottom is seen from below, where the same order would appear counter-clockwise.
      if (side > 0)
        b.indices.insert(b.indices.end(), {center, cur, next});
      else
        b.indices.insert(b.indices.end(), {center, next, cur});
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    // Runs from the bottom pole at 0 to the top pole at pi, so v grows upwards. Each pole is a
    // whole row of coinciding vertices that differ in u, and the quads touching it have one
    // triangle of practically no area.
    float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a));
      b.Add(n * radius, n,
            {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  // One more than the segments, for the repeated seam column; adding row to an index moves one
  // ring up.
  auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * row + s;  // lower ring, as the cylinder's sides
      b.Quad(a + 1, a + 1 + row, a + row, a);
    }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(glm::vec2 size, int cells) {
  cells = std::max(cells, 1);
  Builder b;
  auto row = static_cast<uint32_t>(cells + 1);
  for (int zi = 0; zi <= cells; ++zi)
    for (int xi = 0; xi <= cells; ++xi) {
      // Runs from 0 to 1 and doubles as the texture coordinate; with 2 cells and a size of 10, x
      // takes -5, 0 and 5.
      glm::vec2 t(static_cast<float>(xi) / static_cast<float>(cells), static_cast<float>(zi) / static_cast<float>(cells));
      b.Add(glm::vec3((t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y), {0, 1, 0}, t);
    }
  for (uint32_t zi = 0; zi < static_cast<uint32_t>(cells); ++zi)
    for (uint32_t xi = 0; xi < static_cast<uint32_t>(cells); ++xi) {
      uint32_t a = zi * row + xi;
      b.Quad(a, a + row, a + row + 1, a + 1);
    }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Ribbon(const std::vector<glm::vec3>& points, float width, glm::vec3 up) {
  Builder b;
  float along = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    // The direction at an inner point spans both neighbours, which evens out bends; an end point
    // uses its single neighbour.
    glm::vec3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(i + 1, points.size() - 1)];
    glm::vec3 forward = next - prev;
    // Coinciding neighbours give no direction, so +z stands in to keep the later normalizations
    // away from a zero vector.
    if (glm::length(forward) < 1e-6f) forward = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::cross(up, forward);
    // Falls back to +x when the strip runs parallel to up and the cross product vanishes.
    right = glm::length(right) < 1e-6f ? glm::vec3(1, 0, 0) : glm::normalize(right);
    // Recomputed from the strip's own axes, so on a slope it tilts away from up.
    glm::vec3 normal = glm::normalize(glm::cross(forward, right));
    if (i > 0) along += glm::distance(points[i - 1], points[i]);
    b.Add(points[i] - right * (width * 0.5f), normal, {0, along});
    b.Add(points[i] + right * (width * 0.5f), normal, {1, along});
  }
  // Written as i + 1 so that an empty list does not wrap below zero; fewer than two points give no
  // triangles.
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(points.size()); ++i) {
    uint32_t l = 2 * i;
    // Even indices are left edges and odd ones right, so this goes left, next left, next right,
    // right.
    b.Quad(l, l + 2, l + 3, l + 1);
  }
  return b.Build("Ribbon");
}

}  // namespace engine
