// Opens the invite to the game's Discord server; its reward badge goes once it was pressed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ButtonDiscord : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> Button;
  // The badge; may be absent.
  engine::Ref<engine::GameObject> ObjReward;

  void OnDiscordClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ListenerId clickListener = 0;
};

}  // namespace game
