/*
 * Fits an element's rectangle between the bands of a tall screen by moving its anchors. Anchors
 * does the arithmetic on its own, and Apply feeds it the parent's screen rectangle and the screen
 * size, on enabling and again each frame, so a changed screen is followed.
 */
#include "game/ui/SafeArea.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::pair<glm::vec2, glm::vec2> SafeArea::Anchors(const engine::UiRect& parent, glm::vec2 screen) {
  bool tall = screen.x > 0.0f && screen.y / screen.x >= TALL_FROM;
  float height = parent.Height();
  if (!tall || height <= 0.0f) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  float top = std::max(0.0f, parent.Max.y - screen.y * (1.0f - TOP_BAND));
  float bottom = std::max(0.0f, screen.y * BOTTOM_BAND - parent.Min.y);
  return {{0.0f, std::min(bottom / height, 0.5f)}, {1.0f, std::max(1.0f - top / height, 0.5f)}};
}

void SafeArea::Apply() {
  auto rect = GetGameObject().GetComponent<engine::RectTransform>();
  engine::Transform* parent = GetTransform().Parent();
  if (!rect || !parent) return;
  auto parentRect = parent->GetGameObject().GetComponent<engine::RectTransform>();
  if (!parentRect) return;
  auto [min, max] = Anchors(parentRect->ScreenRect(), engine::Input::ScreenSize());
  // Runs every frame, so unchanged anchors leave the rectangle untouched.
  if (rect->AnchorMin() == min && rect->AnchorMax() == max) return;
  rect->SetAnchors(min, max);
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace game
