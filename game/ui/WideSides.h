// Puts a full-screen panel's two columns side by side on a screen wider than tall: what is
// stacked top to bottom on a portrait screen (the garage's showcase over its grid) needs
// more height than a landscape screen has once WideZoom draws it larger, so there the left
// elements keep to the left half and the right ones to the right half, their horizontal
// anchors mapped into it, each moved by its `Shift` (units) and grown by its `Scale` where
// the column has room for it; on a portrait screen they are where the layout put them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class WideSides : public engine::Behaviour {
 public:
  struct Element {
    engine::Ref<engine::RectTransform> Rect;
    glm::vec2 Shift{0.0f};
    float Scale = 1.0f;
  };
  engine::List<Element> Left;
  engine::List<Element> Right;

  void Start() override;
  void LateUpdate() override { Apply(); }

 private:
  struct Placed {
    glm::vec2 Min, Max, Position;
    glm::vec3 Scale;
  };
  void Apply();
  // Each element as the layout made it: Left's, then Right's.
  engine::List<Placed> laidOut;
  int appliedWide = -1;  // 0 or 1 once applied
};

}  // namespace game
