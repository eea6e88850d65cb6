// Keeps an interface root clear of a tall phone's notch or status bar and its gesture bar:
// on screens taller than 2:1 its rectangle leaves a band at the top and bottom of the screen
// free, measured on the screen, so a safe area inside another one takes nothing more. The
// platform reports no cut-outs, so the bands are the common phones' sizes.
#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace game {

class SafeArea : public engine::Behaviour {
 public:
  // Height over width from which a screen has a notch or status bar over the picture.
  static constexpr float TALL_FROM = 2.0f;
  // Fractions of the screen's height kept free on such a screen.
  static constexpr float TOP_BAND = 0.045f;
  static constexpr float BOTTOM_BAND = 0.02f;

  // The part of `parent` (screen pixels) clear of the bands of a `screen`-sized screen, as
  // anchors 0..1 of the parent: min and max.
  static std::pair<glm::vec2, glm::vec2> Anchors(const engine::UiRect& parent, glm::vec2 screen);

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
