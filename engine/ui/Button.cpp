/*
 * Refuses clicks while unusable; otherwise fires one process-wide event, built on first use, then
 * its own.
 */
#include "engine/ui/Button.h"

namespace engine {

Event<>& Button::AnyClicked() {
  static Event<> clicked;
  return clicked;
}

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  AnyClicked().Invoke();
  onClick.InvokeFrom(*this, "onClick");
  return true;
}

}  // namespace engine
