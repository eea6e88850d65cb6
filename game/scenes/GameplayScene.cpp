// The stand-in gameplay scene.
#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "game/core/Progress.h"

namespace game {

void GameplayScene::Build(engine::Scene&) {
  engine::GameObject::Create("Gameplay");
  Progress::game();
}

}  // namespace game
