// Scene reloads for the result panels and the developer keys.
#include "game/level/GameManager.h"

#include "engine/core/SceneManager.h"

namespace game {

void GameManager::RestartLevel() {
  if (engine::SceneManager::Current().HasPendingLoads()) return;
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name(),
                                  engine::LoadSceneMode::Single);
}

void GameManager::LoadMenu() { engine::SceneManager::LoadScene("Menu", engine::LoadSceneMode::Single); }

}  // namespace game
