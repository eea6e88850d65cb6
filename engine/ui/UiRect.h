// An axis-aligned rectangle of the interface in screen pixels, origin bottom-left and y up,
// the convention of Input's pointer positions.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};

  glm::vec2 Size() const { return Max - Min; }
  float Width() const { return Max.x - Min.x; }
  float Height() const { return Max.y - Min.y; }
  glm::vec2 Center() const { return (Min + Max) * 0.5f; }
  bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
  // Edges included, so a press on a button's border counts.
  bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
  UiRect Intersect(const UiRect& other) const {
    UiRect r{glm::max(Min, other.Min), glm::min(Max, other.Max)};
    r.Max = glm::max(r.Max, r.Min);
    return r;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
