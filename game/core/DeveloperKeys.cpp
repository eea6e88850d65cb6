/*
 * Reports a key press only while developer mode is on, and false otherwise.
 */
#include "game/core/DeveloperKeys.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace game {

bool DeveloperKeys::WentDown(engine::KeyCode key) {
  return engine::Application::IsDeveloperMode() && engine::Input::GetKeyDown(key);
}

}  // namespace game
