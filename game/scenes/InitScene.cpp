#include "game/scenes/InitScene.h"

#include "engine/core/GameObject.h"
#include "game/core/InitController.h"

namespace game {

void InitScene::Build(engine::Scene&) { engine::GameObject::Create("InitController")->AddComponent<InitController>(); }

}  // namespace game
