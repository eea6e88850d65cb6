/*
 * Records the layout once at the start, then rewrites the elements only when the screen changes
 * between wide and not wide.
 */
#include "game/ui/WideSides.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

void WideSides::Start() {
  for (auto* side : {&Left, &Right})
    for (auto& e : *side)
      laidOut.Add({e.Rect->AnchorMin(), e.Rect->AnchorMax(), e.Rect->AnchoredPosition(),
                   e.Rect->GetTransform().LocalScale()});
  Apply();
}

void WideSides::Apply() {
  glm::vec2 screen = engine::Input::ScreenSize();
  int wide = screen.x > screen.y ? 1 : 0;
  // Records are matched to elements by position, so nothing is applied while the counts differ. A
  // square screen counts as portrait.
  if (wide == appliedWide || laidOut.Count() != Left.Count() + Right.Count()) return;
  appliedWide = wide;
  int i = 0;
  for (auto* side : {&Left, &Right}) {
    float from = side == &Left ? 0.0f : 0.5f;
    for (auto& e : *side) {
      // Works on a copy of the record, so shifts and scales don't build up over repeated changes.
      Placed p = laidOut[i++];
      if (wide) {
        p.Min.x = from + p.Min.x * 0.5f;
        p.Max.x = from + p.Max.x * 0.5f;
        p.Position += e.Shift;
        p.Scale *= glm::vec3(e.Scale, e.Scale, 1.0f);
      }
      e.Rect->SetAnchors(p.Min, p.Max);
      e.Rect->SetAnchoredPosition(p.Position);
      e.Rect->GetTransform().SetLocalScale(p.Scale);
    }
  }
}

}  // namespace game
