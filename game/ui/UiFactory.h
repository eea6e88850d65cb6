// Small builders for the game's screens: canvases, placed rectangles, images, labels,
// buttons and bars on the UI layer, in the game's bright rounded look.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/Placement.h"

namespace engine {
class Button;
class Canvas;
class Component;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UiFactory {
 public:
  static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 INK{0.13f, 0.15f, 0.25f, 1.0f};
  static constexpr glm::vec4 SHADE{0.05f, 0.06f, 0.12f, 0.72f};  // dims the game behind a panel
  static constexpr glm::vec4 SKY{0.16f, 0.62f, 0.96f, 1.0f};
  static constexpr glm::vec4 GRASS{0.22f, 0.8f, 0.33f, 1.0f};
  static constexpr glm::vec4 SUN{1.0f, 0.78f, 0.1f, 1.0f};
  static constexpr glm::vec4 TANGERINE{1.0f, 0.5f, 0.12f, 1.0f};
  static constexpr glm::vec4 CHERRY{0.93f, 0.22f, 0.3f, 1.0f};
  static constexpr glm::vec4 BACKING{0.05f, 0.06f, 0.12f, 0.6f};  // under a label over the game
  static constexpr glm::vec4 TRACK{0.1f, 0.12f, 0.22f, 0.55f};  // the empty part of a bar

  // Anchors, 0..1 of the parent each way.
  static constexpr glm::vec2 TOP{0.5f, 1.0f};
  static constexpr glm::vec2 CENTER{0.5f, 0.5f};
  static constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
  static constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
  static constexpr glm::vec2 TOP_RIGHT{1.0f, 1.0f};
  static constexpr glm::vec2 LEFT{0.0f, 0.5f};
  static constexpr glm::vec2 RIGHT{1.0f, 0.5f};
  static constexpr glm::vec2 BOTTOM_LEFT{0.0f, 0.0f};
  static constexpr glm::vec2 BOTTOM_RIGHT{1.0f, 0.0f};

  // A root object with a canvas on the 1080 × 1920 reference.
  static engine::Ref<engine::Canvas> MakeCanvas(const std::string& name, int sortOrder = 0);
  // Covers its parent.
  static engine::Ref<engine::RectTransform> Group(const std::string& name, engine::Transform& parent);
  static engine::Ref<engine::RectTransform> Place(const std::string& name, engine::Transform& parent,
                                                  const Placement& at);
  // Stretches a placed element across its parent's width less `left` and `right` margins
  // (reference units), keeping its height and vertical place: rows that use a wide screen.
  static void SpanWidth(engine::RectTransform& rect, float left, float right);
  // An image that takes no presses unless `blocksPresses`.
  static engine::Ref<engine::Image> AddImage(engine::RectTransform& rect, glm::vec4 color,
                                             engine::ImageShape shape = engine::ImageShape::RoundedRect,
                                             bool blocksPresses = false);
  static engine::Ref<engine::Image> MakeImage(const std::string& name, engine::Transform& parent, const Placement& at,
                                              glm::vec4 color,
                                              engine::ImageShape shape = engine::ImageShape::RoundedRect);
  static engine::Ref<engine::Text> MakeText(const std::string& name, engine::Transform& parent, const Placement& at,
                                            const std::string& text, float fontSize, glm::vec4 color = WHITE,
                                            bool bold = true);
  // A rounded button with a centred label "Text".
  static engine::Ref<engine::Button> MakeButton(const std::string& name, engine::Transform& parent, const Placement& at,
                                                glm::vec4 color, const std::string& label, float fontSize = 64.0f,
                                                glm::vec4 labelColor = WHITE);
  // A bar 0..1 that shows a value and takes no presses: a track with a fill "Fill".
  static engine::Ref<engine::Slider> MakeBar(const std::string& name, engine::Transform& parent, const Placement& at,
                                             glm::vec4 fill);
  // The object a built part sits on, for the fields that keep objects.
  static engine::Ref<engine::GameObject> ObjectOf(engine::Component& part);
};

}  // namespace game
