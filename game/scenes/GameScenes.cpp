#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void GameScenes::Register() {
  // Until the game's own scenes exist, the start scene is a bare demo of the object tree.
  engine::SceneManager::Register(START_SCENE, [](engine::Scene&) {
    auto root = engine::GameObject::Create("Demo");
    auto child = engine::GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
  });
}

engine::GameHooks GameScenes::Hooks() { return {Register, START_SCENE, {}}; }

}  // namespace game
