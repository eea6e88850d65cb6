// Draws an interface root larger on a screen wider than tall. The canvas fits its portrait
// reference, 1920 units high, into the screen's height, which leaves every element small on
// a landscape screen (0.375 of the reference at 1280 × 720); a root with this behaviour is
// laid out as if the reference were WIDE_HEIGHT units high instead, still filling its parent,
// so its panels stay centred and its bands spread over the width at a sensible size. Only
// roots whose layout fits in WIDE_HEIGHT units take it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class WideZoom : public engine::Behaviour {
 public:
  static constexpr float WIDE_HEIGHT = 1440.0f;

  // How many times larger than its canvas the root draws on a `screen`-sized screen.
  static float Zoom(glm::vec2 screen);

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
