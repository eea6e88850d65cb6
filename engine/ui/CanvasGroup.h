// Settings shared by everything below an element: an alpha multiplied into every graphic,
// whether selectables may be used, and whether graphics take pointer presses at all.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutClock.h"
#include "engine/ui/UiKind.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { AddKindMarks(UiKind::CANVAS_GROUP); }
  // 0 = invisible, 1 = as drawn; nested groups multiply.
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // False: graphics below take no presses and do not count as pointer-over-UI.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { LayoutClock::Set(blocksRaycasts, value); }

 private:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
