// A small convex polygon with atlas coordinates, cut by straight lines: how fills, clipped
// glyphs and radial sectors are made from plain quads.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

struct UiPolygonVertex {
  glm::vec2 position;  // screen pixels, origin bottom-left
  glm::vec2 uv;        // atlas texels
};

class UiPolygon {
 public:
  // Each cut adds at most one vertex; a quad stays well inside after a handful of cuts.
  static constexpr int CAPACITY = 16;

  // `uvAtMin` and `uvAtMax` are the atlas texels at rect.Min and rect.Max; the rest follows.
  static UiPolygon Quad(const UiRect& rect, glm::vec2 uvAtMin, glm::vec2 uvAtMax);

  // Keeps the part where dot(normal, position) >= offset.
  void Clip(glm::vec2 normal, float offset);
  void ClipToRect(const UiRect& rect);

  int Count() const { return count; }
  bool IsEmpty() const { return count < 3; }
  const UiPolygonVertex& operator[](int i) const { return vertices[static_cast<size_t>(i)]; }

 private:
  std::array<UiPolygonVertex, CAPACITY> vertices{};
  int count = 0;
};

}  // namespace engine
