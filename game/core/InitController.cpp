// The start scene's wait and hand-over to the gameplay scene.
#include "game/core/InitController.h"

#include "engine/core/SceneManager.h"

namespace game {

void InitController::OnEnable() {
  clickListener = buttonToGame->OnClick().Add([this] { ToGame(); });
}

void InitController::Start() { waiting = StartRoutine(ToGameAfterWait()); }

void InitController::OnDisable() {
  // When the scene goes, the button may have gone first, and its listeners with it.
  if (buttonToGame) buttonToGame->OnClick().Remove(clickListener);
}

void InitController::ToGame() {
  // A press in the frame the wait ends would otherwise queue a second load.
  StopRoutine(waiting);
  engine::SceneManager::LoadScene(GAME_SCENE, engine::LoadSceneMode::Single);
}

engine::Routine InitController::ToGameAfterWait() {
  co_await engine::WaitSeconds{WAIT_SECONDS};
  ToGame();
}

}  // namespace game
