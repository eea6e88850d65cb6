// The interface's marks on its components (Component::KindMarks): the layout pass finds the
// parts of an element from them, without a cast per component.
#pragma once

#include <cstdint>

namespace engine::UiKind {

constexpr uint32_t RECT_TRANSFORM = 1u << 0;
constexpr uint32_t GRAPHIC = 1u << 1;
constexpr uint32_t CANVAS_GROUP = 1u << 2;
constexpr uint32_t RECT_MASK = 1u << 3;
constexpr uint32_t SLIDER = 1u << 4;
constexpr uint32_t LAYOUT_GROUP = 1u << 5;

}  // namespace engine::UiKind
