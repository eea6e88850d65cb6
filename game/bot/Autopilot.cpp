// The autopilot's frame: the screens first, then the road.
#include "game/bot/Autopilot.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/GameplayManager.h"

namespace game {

void Autopilot::Step(engine::ScriptedInput& input) {
  // The runner calls this outside the frame, where nothing would catch an error: one that
  // escapes is logged like an error of a hook, and the finger lifts.
  try {
    if (GameplayManager::HasInstance()) driver.Watch(*GameplayManager::Instance());
    if (panels.Step(engine::Time::UnscaledDeltaTime())) {
      input.Release();
      return;
    }
    Drive(input);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Autopilot: ") + error.what());
    input.Release();
  }
}

void Autopilot::Drive(engine::ScriptedInput& input) {
  if (!GameplayManager::HasInstance()) return input.Release();
  auto run = GameplayManager::Instance();
  if (!run->IsGameActive || run->IsFinish || !driver.Press(*run)) return input.Release();
  input.Press(PRESS_POINT);
}

}  // namespace game
