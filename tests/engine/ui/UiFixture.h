// A headless engine with one canvas on a 540 × 960 screen (half the reference, so one
// reference unit is half a pixel), and helpers that build elements and drive the pointer.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {

class UiFixture : public EngineFixture {
 public:
  static constexpr glm::vec2 SCREEN{540.0f, 960.0f};

  UiFixture() {
    LoadNow("Ui");
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }

  Transform& Root() { return canvas->GetTransform(); }

  // An element anchored at the canvas centre, offset by `position` reference units.
  Ref<RectTransform> Element(const std::string& name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
    auto rect = RectTransform::Create(name, parent ? parent : &Root());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  Ref<Image> ImageAt(const std::string& name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
    return Element(name, position, size, parent)->GetGameObject().AddComponent<Image>();
  }
  Ref<Button> ButtonAt(const std::string& name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
    auto image = ImageAt(name, position, size, parent);
    return image->GetGameObject().AddComponent<Button>();
  }

  // Screen pixels (origin bottom-left) of a point in reference units from the centre.
  static glm::vec2 Pixel(glm::vec2 fromCentre) { return SCREEN * 0.5f + fromCentre * 0.5f; }

  void PointerAt(glm::vec2 pixel) {
    nextInput.pointerPosition = pixel;
    nextInput.pointerHeld = held;
  }
  void Press(glm::vec2 pixel) {
    held = true;
    PointerAt(pixel);
    nextInput.pointerWentDown = true;
    nextInput.touches = {Touch{0, pixel, {}, TouchPhase::Began}};
    Step();
  }
  void Move(glm::vec2 pixel) {
    PointerAt(pixel);
    nextInput.touches = {Touch{0, pixel, {}, TouchPhase::Moved}};
    Step();
  }
  void Release(glm::vec2 pixel) {
    held = false;
    PointerAt(pixel);
    nextInput.pointerWentUp = true;
    nextInput.touches = {Touch{0, pixel, {}, TouchPhase::Ended}};
    Step();
  }
  void Tap(glm::vec2 pixel) {
    Press(pixel);
    Release(pixel);
  }

  Ref<Canvas> canvas;
  bool held = false;
};

}  // namespace engine::testing
