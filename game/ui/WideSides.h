// Puts a full-screen panel's two columns side by side on a screen wider than tall: what is
// stacked top to bottom on a portrait screen (the garage's showcase over its grid) needs
// more height than a landscape screen has once WideZoom draws it larger, so there the left
// elements keep to the left half and the right ones to the right half, their horizontal
// anchors mapped into it; on a portrait screen they are where the layout put them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class WideSides : public engine::Behaviour {
 public:
  engine::List<engine::Ref<engine::RectTransform>> Left;
  engine::List<engine::Ref<engine::RectTransform>> Right;

  void Start() override;
  void LateUpdate() override { Apply(); }

 private:
  struct Anchors {
    glm::vec2 Min, Max;
  };
  void Apply();
  // Each element's anchors as the layout made them: Left's, then Right's.
  engine::List<Anchors> laidOut;
  int appliedWide = -1;  // 0 or 1 once applied
};

}  // namespace game
