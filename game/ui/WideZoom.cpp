#include "game/ui/WideZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

float WideZoom::Zoom(glm::vec2 screen) {
  if (screen.x <= screen.y || screen.y <= 0.0f) return 1.0f;
  glm::vec2 reference = engine::Canvas::REFERENCE_RESOLUTION;
  float canvas = std::min(screen.x / reference.x, screen.y / reference.y);
  float wide = std::min(screen.x / reference.x, screen.y / WIDE_HEIGHT);
  return std::max(1.0f, wide / canvas);
}

void WideZoom::Apply() {
  auto rect = GetGameObject().GetComponent<engine::RectTransform>();
  engine::Transform* parent = GetTransform().Parent();
  if (!rect || !parent) return;
  float zoom = Zoom(engine::Input::ScreenSize());
  // Scaled about its middle, the root would reach past its parent: it is made smaller in
  // units by as much, so that it covers the parent as before.
  auto frame = engine::RectTransform::FrameOf(parent);
  glm::vec2 span = (rect->AnchorMax() - rect->AnchorMin()) * frame.rect.Size();
  glm::vec2 sizeDelta = span * (1.0f / zoom - 1.0f) / glm::max(frame.childScale, glm::vec2(1e-6f));
  glm::vec3 scale(zoom, zoom, 1.0f);
  if (GetTransform().LocalScale() != scale) GetTransform().SetLocalScale(scale);
  if (rect->SizeDelta() != sizeDelta) rect->SetSizeDelta(sizeDelta);
}

}  // namespace game
