// The nickname field: a generated first name, validation, cleaning and the banned lock.
#include "game/services/PanelLeaderboardName.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scores/NicknameRules.h"
#include "engine/ui/InputField.h"
#include "game/core/Progress.h"
#include "game/services/Leaderboard.h"

namespace game {

bool PanelLeaderboardName::IsBanned() {
  return Leaderboard::LoadedNickName.find(Leaderboard::BANNED_MARK) != std::string::npos;
}

void PanelLeaderboardName::Awake() {
  // The callback holds a Ref rather than a bare this, as the nickname may come in after Awake has
  // returned.
  engine::Ref<PanelLeaderboardName> self(this);
  Leaderboard::Instance()->LoadNickName([self](const std::string& name) { self->OnNicknameLoaded(name); });
}

void PanelLeaderboardName::OnEnable() { ShowNickname(); }

void PanelLeaderboardName::OnDisable() { InputUserName->OnEndEdit().Remove(endEditListener); }

void PanelLeaderboardName::OnNicknameLoaded(const std::string& /*name*/) { ShowNickname(); }

void PanelLeaderboardName::ShowNickname() {
  Progress::Game& game = Progress::game();
  // Range leaves out its upper bound, so the + 1 lets 999999 come up.
  if (game.UserName == NO_NAME)
    game.UserName = GENERATED_PREFIX + std::to_string(engine::Random::Range(GENERATED_MIN, GENERATED_MAX + 1));
  engine::Log::Info("User Name =" + game.UserName);
  bool loaded = Leaderboard::LoadedNickName != Leaderboard::EMPTY_NICKNAME;
  InputUserName->SetText(loaded ? Leaderboard::LoadedNickName : game.UserName);
  if (IsBanned()) {
    InputUserName->SetInteractable(false);
    return;
  }
  // ShowNickname runs on enable and again when a nickname loads; without this, handlers would pile
  // up and one edit would be taken twice.
  InputUserName->OnEndEdit().RemoveAllListeners();
  engine::Ref<PanelLeaderboardName> self(this);
  endEditListener = InputUserName->OnEndEdit().Add([self](const std::string& text) { self->OnEndEdit(text); });
}

void PanelLeaderboardName::OnEndEdit(const std::string& text) {
  std::string nickname = engine::NicknameRules::Storable(text);
  // The ban is tested again here because the handler may have been attached before a marked
  // nickname arrived. A refused edit puts the stored name back.
  if (engine::NicknameRules::IsBlank(nickname) || IsBanned()) {
    InputUserName->SetText(Progress::game().UserName);
    return;
  }
  if (nickname != text) InputUserName->SetText(nickname);
  // Both copies change together: ShowNickname prefers LoadedNickName, so an old one would reappear
  // in the field on the next enable.
  Leaderboard::LoadedNickName = nickname;
  Progress::game().UserName = nickname;
  Leaderboard::Instance()->SaveUserScore();
}

}  // namespace game
