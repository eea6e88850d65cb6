/*
 * Builds quads and trims them against half-planes, interpolating texel coordinates along the cut
 * edges so the image stays in place on what remains. A rectangle clip is four such cuts, each
 * working on the result of the one before.
 */
#include "engine/ui/UiPolygon.h"

namespace engine {

UiPolygon UiPolygon::Quad(const UiRect& rect, glm::vec2 uvAtMin, glm::vec2 uvAtMax) {
  UiPolygon p;
  p.vertices[0] = {rect.Min, uvAtMin};
  p.vertices[1] = {{rect.Max.x, rect.Min.y}, {uvAtMax.x, uvAtMin.y}};
  p.vertices[2] = {rect.Max, uvAtMax};
  p.vertices[3] = {{rect.Min.x, rect.Max.y}, {uvAtMin.x, uvAtMax.y}};
  p.count = 4;
  return p;
}

void UiPolygon::Clip(glm::vec2 normal, float offset) {
  if (count == 0) return;
  std::array<UiPolygonVertex, CAPACITY> out{};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const auto& a = vertices[static_cast<size_t>(i)];
    const auto& b = vertices[static_cast<size_t>((i + 1) % count)];
    float da = glm::dot(normal, a.position) - offset;
    float db = glm::dot(normal, b.position) - offset;
    if (da >= 0.0f && n < CAPACITY) out[static_cast<size_t>(n++)] = a;
    if ((da >= 0.0f) != (db >= 0.0f) && n < CAPACITY) {
      // The ends lie on different sides, so the divisor is not zero; distances 3 and -1 give t =
      // 0.75.
      float t = da / (da - db);
      out[static_cast<size_t>(n++)] = {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t)};
    }
  }
  vertices = out;
  count = n;
}

void UiPolygon::ClipToRect(const UiRect& rect) {
  Clip({1.0f, 0.0f}, rect.Min.x);
  // Negating both sides turns the test into x <= Max.x.
  Clip({-1.0f, 0.0f}, -rect.Max.x);
  Clip({0.0f, 1.0f}, rect.Min.y);
  Clip({0.0f, -1.0f}, -rect.Max.y);
}

}  // namespace engine
