// A rectangle in pixels (viewports, scissor rectangles) or in 0..1 of a target; origin
// bottom-left.
#pragma once

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
