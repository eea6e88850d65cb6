// Registration of the game's scenes and of the progress section of the state dump.
#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "game/bot/Autopilot.h"
#include "game/content/ContentLibrary.h"
#include "game/core/Progress.h"
#include "game/core/RecordJson.h"
#include "game/render/PipelineChoice.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"

namespace game {

namespace {

// Both records by field name; null until the holder exists, since dumping must not create it.
nlohmann::ordered_json ProgressSection() {
  if (!Progress::HasInstance()) return nullptr;
  return {{"game", RecordJson::Write(Progress::game())}, {"settings", RecordJson::Write(Progress::settings())}};
}

}  // namespace

void GameScenes::Register() {
  engine::SceneManager::Register(InitScene::NAME, InitScene::Build);
  LevelScene::Register();
  HudScene::Register();
  MenuScene::Register();
  engine::StateDump::AddSection("progress", ProgressSection);
}

engine::GameHooks GameScenes::Hooks() {
  auto autopilot = std::make_shared<Autopilot>();
  return {.registerGame = Register,
          .startScene = START_SCENE,
          .autopilot = [autopilot](engine::ScriptedInput& input) { autopilot->Step(input); },
          .checkContent = ContentLibrary::Check,
          .choosePipeline = PipelineChoice::Choose};
}

}  // namespace game
