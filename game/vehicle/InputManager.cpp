// Pointer events, one touch only, and the reload key.
#include "game/vehicle/InputManager.h"

#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "game/level/GameManager.h"

namespace game {

// Polls pointer button 0 every frame and raises the start and finish events, with multi-touch
// switched off on enable.
InputManager::InputManager() {
  OnInputStartedAct.Add([] {});
  OnInputFinishedAct.Add([] {});
}

void InputManager::Awake() {
  Singletone<InputManager>::Awake();
  // Listeners from each new scene join this same object, so they must remove their own handlers
  // when they go.
  engine::DontDestroyOnLoad(GetGameObject());
}

void InputManager::OnEnable() { engine::Input::SetMultiTouchEnabled(false); }

void InputManager::Update() {
  if (engine::Input::GetMouseButtonDown(0)) OnInputStartedAct.Invoke();
  if (engine::Input::GetMouseButtonUp(0)) OnInputFinishedAct.Invoke();
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) GameManager::RestartLevel();
}

}  // namespace game
