#include "game/ui/UIPanelGambleChests.h"

#include "game/ui/HUD.h"

namespace game {

void UIPanelGambleChests::Show() { HUD::Instance()->OnPanelGambleClose(); }

}  // namespace game
