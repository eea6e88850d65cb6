// Pieces the garage, chests and settings layouts share: anchors, buttons without a label, a
// panel that dims the game and takes every press, and a title ribbon.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class PanelParts {
 public:
  static constexpr glm::vec2 TOP{0.5f, 1.0f};
  static constexpr glm::vec2 CENTER{0.5f, 0.5f};
  static constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
  static constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
  static constexpr glm::vec2 TOP_RIGHT{1.0f, 1.0f};
  static constexpr glm::vec2 LEFT{0.0f, 0.5f};
  static constexpr glm::vec2 RIGHT{1.0f, 0.5f};

  // A rounded button whose children are its face; its own image shows the pressed tint.
  static engine::Ref<engine::Button> PlainButton(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                                 glm::vec2 size, glm::vec2 offset, glm::vec4 color);
  // A full-screen panel over the dimmed game that takes every press.
  static engine::Ref<engine::RectTransform> ShadedPanel(const std::string& name, engine::Transform& canvas,
                                                        glm::vec4 shade);
  // A ribbon with a title, anchored at the top of `parent`.
  static void Ribbon(engine::Transform& parent, glm::vec2 offset, float width, glm::vec4 color,
                     const std::string& title);
};

}  // namespace game
