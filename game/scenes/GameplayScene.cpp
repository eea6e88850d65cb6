#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Progress.h"

namespace game {

void GameplayScene::Build(engine::Scene&) {
  engine::GameObject::Create("Gameplay");
  engine::Log::Info("Gameplay scene stand-in at level " + std::to_string(Progress::game().CurrentLevel));
}

}  // namespace game
