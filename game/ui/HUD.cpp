/*
 * Drives the level overlay from two sides: its public methods switch between menu and level views
 * and open the result panels, while Update polls Progress and GameplayManager and rewrites the
 * coin, key and time displays. A completed level goes either straight to the completed panel or by
 * way of the gamble chests, whose closing resumes with the stored cargo figures. A crash runs as a
 * routine that marks the obstacle before its panel opens. Test button listeners last from OnEnable
 * to OnDisable.
 */
#include "game/ui/HUD.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperKeys.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/level/GameManager.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/GameplayManager.h"
#include "game/objects/ObstacleUnit.h"
#include "game/ui/TimerText.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"

namespace game {

namespace {
// Keys the player needs at a level's end for the gamble chests.
constexpr int GAMBLE_KEYS = 3;
// Keys the developer key X adds.
constexpr int DEVELOPER_KEYS = 3;
}  // namespace

void HUD::OnMenuAppear() {
  RootHUD->SetActive(false);
  RootMenu->SetActive(true);
}

void HUD::OnGameStart() {
  RootHUD->SetActive(true);
  RootMenu->SetActive(false);
}

void HUD::SetLevelProgress(float value) { SliderLevelProgress->SetValue(value); }

// A second time-out has nothing to show on the road; a crash is seen before its panel.
void HUD::ShowPanelLevelFailed(bool fromTime) {
  if (fromTime)
    PanelLevelFailed->Show(true);
  else
    StartRoutine(ShowCrash());
}

engine::Routine HUD::ShowCrash() {
  MarkCrash();
  // Real seconds pass even at a time scale of zero, so the pause ends although the game stands
  // still.
  co_await engine::WaitRealSeconds{CRASH_PAUSE};
  // The marker goes off before the panel opens; this changes nothing when MarkCrash left it
  // hidden.
  CrashMarker->GetGameObject().SetActive(false);
  PanelLevelFailed->Show(false);
}

void HUD::MarkCrash() {
  auto obstacle = GameplayManager::Instance()->CarDeathObstacle();
  auto camera = engine::Camera::Main();
  if (!obstacle || !camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint(obstacle->GetTransform().Position());
  // A point behind the camera still yields x and y, so the depth must be tested before they are
  // used.
  if (screen.z <= 0.0f) return;
  glm::vec2 perUnit = CrashMarker->PixelsPerParentUnit();
  // Pixels become the parent's units: a hit at (540, 960) with 2 pixels per unit puts the marker
  // at (270, 480).
  CrashMarker->SetAnchoredPosition(glm::vec2(screen) / perUnit);
  CrashMarker->GetGameObject().SetActive(true);
}

void HUD::ShowPanelTimeOut() { PanelOutOfTime->Show(); }

void HUD::OnLevelComplete(int cargoCount, int cargoValue) {
  // Stored before the branch, because OnPanelGambleClose takes no arguments and reads these
  // fields.
  this->cargoCount = cargoCount;
  this->cargoValue = cargoValue;
  if (Progress::game().Keys < GAMBLE_KEYS)
    ShowPanelLevelCompleted(cargoCount, cargoValue);
  else
    ShowPanelGambleChests();
}

void HUD::OnPanelGambleClose() { ShowPanelLevelCompleted(cargoCount, cargoValue); }

void HUD::SetupCamera(engine::Camera& mainCamera, engine::Scene& scene) {
  // The root is moved rather than the camera alone, so everything in the camera's hierarchy goes
  // along.
  engine::SceneManager::MoveGameObjectToScene(CameraHUD->GetTransform().Root().GetGameObject(), scene);
  auto& overlays = mainCamera.overlayCameras;
  // A repeated call with the same main camera must not stack the HUD camera twice.
  if (std::find(overlays.begin(), overlays.end(), CameraHUD) == overlays.end()) overlays.push_back(CameraHUD);
}

void HUD::ShowPanelGambleChests() {
  ObjBarProgress->SetActive(false);
  PanelGambleChests->Show();
}

void HUD::ShowPanelLevelCompleted(int cargoCount, int cargoValue) {
  ObjBarProgress->SetActive(false);
  PanelLevelCompleted->Show(cargoCount, cargoValue);
}

void HUD::OnButtonTestCarClick(int idx) {
  // RestartLevel takes no index, so the choice travels through Progress and has to be written
  // first.
  Progress::game().CurrentCar = idx;
  GameManager::RestartLevel();
}

void HUD::OnButtonTestTrailerClick(int idx) {
  Progress::game().CurrentTrailer = idx;
  GameManager::RestartLevel();
}

void HUD::OnButtonMenuClick() { GameManager::LoadMenu(); }

void HUD::OnEnable() {
  // Progress starts empty and time starts full; UpdateLevelTime leaves the time bar at this value
  // until a level is running.
  SliderLevelProgress->SetValue(0.0f);
  SliderLevelTime->SetValue(1.0f);
  auto& game = Progress::game();
  TextLevelCurrent->SetText(std::to_string(game.CurrentLevel));
  SetupTestButtons(ButtonsTestCar, game.CurrentCar, &HUD::OnButtonTestCarClick);
  SetupTestButtons(ButtonsTestTrailers, game.CurrentTrailer, &HUD::OnButtonTestTrailerClick);
}

void HUD::SetupTestButtons(engine::List<engine::Ref<engine::Button>>& buttons, int current,
                           void (HUD::*onClick)(int)) {
  for (int i = 0; i < buttons.Count(); ++i) {
    // The index is captured by value, so each listener keeps its own button's number after the
    // loop ends.
    buttons[i]->OnClick().Add([this, onClick, i] { (this->*onClick)(i); });
    buttons[i]->TargetGraphic()->SetColor(i == current ? TEST_SELECTED_COLOR : TEST_OTHER_COLOR);
  }
}

// Without this, enabling the HUD again would add second listeners and one click would restart the
// level twice. It clears every listener on the test buttons, including ones added elsewhere.
void HUD::OnDisable() {
  for (auto* buttons : {&ButtonsTestCar, &ButtonsTestTrailers})
    for (auto& button : *buttons)
      if (button) button->OnClick().RemoveAllListeners();
}

void HUD::Update() {
  auto& game = Progress::game();
  if (DeveloperKeys::WentDown(engine::KeyCode::X))
    game.Keys = StaticUtilities::SaturatingAdd(game.Keys, DEVELOPER_KEYS);
  TextCurrency->SetText(std::to_string(game.Coins));
  // With 2 keys icons 0 and 1 show; keys beyond the number of icons change nothing.
  for (int i = 0; i < Keys.Count(); ++i) Keys[i]->SetActive(i < game.Keys);
  UpdateLevelTime();
}

void HUD::UpdateLevelTime() {
  auto gameplay = GameplayManager::Instance();
  // Before the start, after the finish or without a pattern, the bar and text keep their last
  // values.
  if (!gameplay->IsGameActive || gameplay->IsFinish || !gameplay->CurrentPattern) return;
  float levelTime = static_cast<float>(GameProgressionManager::Instance()->LevelTime());
  // A pattern without a time would give no fraction; content validation refuses one anyway.
  SliderLevelTime->SetValue(levelTime > 0.0f ? gameplay->LevelTimer / levelTime : 0.0f);
  TextLevelTime->SetText(TimerText::Format(gameplay->LevelTimer));
}

}  // namespace game
