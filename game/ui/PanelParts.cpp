#include "game/ui/PanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiFactory.h"

namespace game {

using F = UiFactory;

engine::Ref<engine::Button> PanelParts::PlainButton(const std::string& name, engine::Transform& parent,
                                                    glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                                                    glm::vec4 color) {
  auto rect = F::Place(name, parent, anchor, size, offset);
  auto image = F::AddImage(*rect, color, engine::ImageShape::RoundedRect, true);
  image->SetCornerRadius(size.y * 0.3f);
  auto button = rect->GetGameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

engine::Ref<engine::RectTransform> PanelParts::ShadedPanel(const std::string& name, engine::Transform& canvas,
                                                           glm::vec4 shade) {
  auto panel = F::Group(name, canvas);
  F::AddImage(*panel, shade, engine::ImageShape::Plain, true);
  return panel;
}

void PanelParts::Ribbon(engine::Transform& parent, glm::vec2 offset, float width, glm::vec4 color,
                        const std::string& title) {
  auto ribbon = F::Place("Ribbon", parent, F::TOP, {width, 150}, offset);
  F::AddImage(*ribbon, color)->SetCornerRadius(48);
  F::MakeText("TextTitle", ribbon->GetTransform(), F::CENTER, {width - 60, 110}, {0, 0}, title, 80);
}

}  // namespace game
