#include "game/ui/WideSides.h"

#include "engine/input/Input.h"

namespace game {

void WideSides::Start() {
  for (auto* side : {&Left, &Right})
    for (auto& rect : *side) laidOut.Add({rect->AnchorMin(), rect->AnchorMax()});
  Apply();
}

void WideSides::Apply() {
  glm::vec2 screen = engine::Input::ScreenSize();
  int wide = screen.x > screen.y ? 1 : 0;
  if (wide == appliedWide || laidOut.Count() != Left.Count() + Right.Count()) return;
  appliedWide = wide;
  int i = 0;
  for (auto* side : {&Left, &Right}) {
    float from = side == &Left ? 0.0f : 0.5f;
    for (auto& rect : *side) {
      Anchors a = laidOut[i++];
      if (wide) {
        a.Min.x = from + a.Min.x * 0.5f;
        a.Max.x = from + a.Max.x * 0.5f;
      }
      rect->SetAnchors(a.Min, a.Max);
    }
  }
}

}  // namespace game
