/*
 * Builds shared interface pieces out of UiFactory elements. Each method places a rectangle under
 * the given parent and adds images, text or components to it. Callers put their own content into
 * the returned button or panel, while the ribbon is complete as it is and returns nothing.
 */
#include "game/ui/PanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UiFactory.h"

namespace game {

using F = UiFactory;

namespace {
// Reference units the shade reaches past the safe area, more than its bands on any screen.
constexpr float BACKDROP_OVERHANG = 400.0f;
}  // namespace

engine::Ref<engine::Button> PanelParts::PlainButton(const std::string& name, engine::Transform& parent,
                                                    const Placement& at, glm::vec4 color) {
  auto rect = F::Place(name, parent, at);
  auto image = F::AddImage(*rect, color, engine::ImageShape::RoundedRect, true);
  // The rounding follows the height: a button 110 high gets a radius of 33.
  image->SetCornerRadius(at.Size.y * 0.3f);
  auto button = rect->GetGameObject().AddComponent<engine::Button>();
  // The button tints this image, so it has to be set even where the children cover most of it.
  button->SetTargetGraphic(image);
  return button;
}

engine::Ref<engine::RectTransform> PanelParts::ShadedPanel(const std::string& name, engine::Transform& canvas,
                                                           glm::vec4 shade) {
  auto panel = F::Group(name, canvas);
  panel->GetGameObject().AddComponent<SafeArea>();
  auto backdrop = F::Group("Backdrop", panel->GetTransform());
  // Only the height grows, by 800 in all, 400 past each of the top and bottom edges, because
  // SafeArea takes its bands off the height and leaves the width alone.
  backdrop->SetSizeDelta({0.0f, BACKDROP_OVERHANG * 2.0f});
  F::AddImage(*backdrop, shade, engine::ImageShape::Plain, true);
  return panel;
}

void PanelParts::Ribbon(engine::Transform& parent, glm::vec2 offset, float width, glm::vec4 color,
                        const std::string& title) {
  auto ribbon = F::Place("Ribbon", parent, {.Anchor = F::TOP, .Size = {width, 150}, .Offset = offset});
  F::AddImage(*ribbon, color)->SetCornerRadius(48);
  F::MakeText("TextTitle", ribbon->GetTransform(), {.Anchor = F::CENTER, .Size = {width - 60, 110}}, title, 80);
}

}  // namespace game
