// The nickname panel: shows the player's leaderboard nickname in an input field and takes a
// new one at the end of an edit. A player without a name gets "Player" and six random
// digits; a nickname marked "[BANNED]" locks the field for the rest of the process.
//
// The progress codec drops what an XML document cannot carry, so a nickname is cleaned of
// control characters and other code points it would lose before it is taken: what the
// player sees in the field is what the stored record reads back. The rules are
// engine::NicknameRules, which the scores server applies too.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}  // namespace engine

namespace game {

class PanelLeaderboardName : public engine::Behaviour {
 public:
  // The stored nickname of a player who never had one.
  static constexpr const char* NO_NAME = "no_name_player";
  // A generated nickname: this, then a number from 100000 to 999999.
  static constexpr const char* GENERATED_PREFIX = "Player";
  static constexpr int GENERATED_MIN = 100000;
  static constexpr int GENERATED_MAX = 999999;

  engine::Ref<engine::InputField> InputUserName;

  // The leaderboard's callback when a nickname was loaded; shows the panel afresh.
  void OnNicknameLoaded(const std::string& name);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool IsBanned();
  // The enable steps: a generated name if needed, the field's text, and its lock or handler.
  void ShowNickname();
  void OnEndEdit(const std::string& text);

  engine::ListenerId endEditListener = 0;
};

}  // namespace game
