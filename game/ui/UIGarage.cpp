#include "game/ui/UIGarage.h"

#include "engine/ui/Button.h"

namespace game {

void UIGarage::OnButtonCloseClick() { GetGameObject().SetActive(false); }

void UIGarage::OnEnable() { closeListener = ButtonClose->OnClick().Add([this] { OnButtonCloseClick(); }); }

void UIGarage::OnDisable() {
  if (ButtonClose) ButtonClose->OnClick().Remove(closeListener);
}

}  // namespace game
