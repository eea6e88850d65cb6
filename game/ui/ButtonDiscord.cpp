/*
 * Opens the Discord link on every click, while a progress flag, set by the first one, keeps the
 * reward badge hidden from then on.
 */
#include "game/ui/ButtonDiscord.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/core/Progress.h"
#include "game/ui/LinkSettings.h"

namespace game {

void ButtonDiscord::OnDiscordClick() {
  auto& game = Progress::game();
  if (!game.IsDiscordReward) {
    game.IsDiscordReward = true;
    if (ObjReward) ObjReward->SetActive(false);
  }
  // Outside the test, so later clicks still open the link.
  engine::Application::OpenURL(LinkSettings::Get().Discord);
}

void ButtonDiscord::OnEnable() {
  clickListener = Button->OnClick().Add([this] { OnDiscordClick(); });
  if (ObjReward) ObjReward->SetActive(!Progress::game().IsDiscordReward);
}

void ButtonDiscord::OnDisable() {
  if (Button) Button->OnClick().Remove(clickListener);
}

}  // namespace game
