// Pieces the garage, chests and settings layouts share: buttons without a label, a
// panel that dims the game and takes every press, and a title ribbon.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/Placement.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class PanelParts {
 public:
  // A rounded button whose children are its face; its own image shows the pressed tint.
  static engine::Ref<engine::Button> PlainButton(const std::string& name, engine::Transform& parent,
                                                 const Placement& at, glm::vec4 color);
  // A full-screen panel over the dimmed (or, with an opaque shade, hidden) game that takes
  // every press; its children sit in the screen's safe area, its shade reaches the edges.
  static engine::Ref<engine::RectTransform> ShadedPanel(const std::string& name, engine::Transform& canvas,
                                                        glm::vec4 shade);
  // A ribbon with a title, anchored at the top of `parent`.
  static void Ribbon(engine::Transform& parent, glm::vec2 offset, float width, glm::vec4 color,
                     const std::string& title);
};

}  // namespace game
