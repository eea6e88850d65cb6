#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.InvokeFrom(*this, "onClick");
  return true;
}

}  // namespace engine
