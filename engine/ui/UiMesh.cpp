/*
 * Turns polygons into indexed triangles, flipping y to a top-left origin and scaling texel
 * coordinates to 0..1. Indices gather from commandStart until the clip changes or Finish is
 * called, and that run becomes one draw command. Triangles added after the last close belong to no
 * command, so Finish must come last.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

#include "engine/ui/TextureAtlas.h"

namespace engine {

// The texel scale is taken once, so a mesh must not be used across a change of the atlas's size.
UiMesh::UiMesh(UiDrawList& list, float screenHeight, TextureAtlas& atlas, GlyphCache& glyphs)
    : list(list), screenHeight(screenHeight), atlas(atlas), glyphs(glyphs), uvScale(1.0f / atlas.Size()) {
  list.vertices.clear();
  list.indices.clear();
  list.commands.clear();
}

glm::ivec4 UiMesh::ToCommandClip(const std::optional<UiRect>& rect) const {
  if (!rect) return {0, 0, -1, -1};
  // Rounded outwards so that partly covered pixels stay inside: x from 10.4 to 20.2 gives x 10 and
  // width 11.
  int x0 = static_cast<int>(std::floor(rect->Min.x));
  int y0 = static_cast<int>(std::floor(screenHeight - rect->Max.y));
  int x1 = static_cast<int>(std::ceil(rect->Max.x));
  int y1 = static_cast<int>(std::ceil(screenHeight - rect->Min.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiMesh::SetClip(const std::optional<UiRect>& rect) {
  auto next = ToCommandClip(rect);
  if (next == clip) return;
  CloseCommand();
  clip = next;
}

void UiMesh::CloseCommand() {
  auto end = static_cast<uint32_t>(list.indices.size());
  if (end > commandStart) list.commands.push_back({commandStart, end - commandStart, clip});
  commandStart = end;
}

void UiMesh::Add(const UiPolygon& polygon, glm::vec4 color) {
  if (polygon.IsEmpty() || color.a <= 0.0f) return;
  auto base = static_cast<uint32_t>(list.vertices.size());
  for (int i = 0; i < polygon.Count(); ++i) {
    const auto& v = polygon[i];
    list.vertices.push_back({{v.position.x, screenHeight - v.position.y}, v.uv * uvScale, color});
  }
  // A fan around the first vertex, which relies on the polygon being convex: 5 vertices give 3
  // triangles.
  for (int i = 1; i + 1 < polygon.Count(); ++i) {
    list.indices.push_back(base);
    list.indices.push_back(base + static_cast<uint32_t>(i));
    list.indices.push_back(base + static_cast<uint32_t>(i + 1));
  }
}

void UiMesh::AddSolid(const UiRect& rect, glm::vec4 color) {
  glm::vec2 white = atlas.WhiteTexel();
  Add(UiPolygon::Quad(rect, white, white), color);
}

void UiMesh::Finish() { CloseCommand(); }

}  // namespace engine
