/*
 * Runs the main menu while its object is enabled: button listeners and a per-frame check for taps
 * both lead to OnButtonPlayClick, which marks the game active and has the HUD swap its views.
 * OnEnable needs the HUD to exist already, and may open the garage by itself once per saved
 * progress.
 */
#include "game/ui/Menu.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DeveloperKeys.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/level/GameplayManager.h"
#include "game/services/Leaderboard.h"
#include "game/ui/HUD.h"
#include "game/ui/UIGarage.h"
#include "game/vehicle/CarsManager.h"

namespace game {

namespace {

// True while an item among the first `count` of a kind is not owned.
bool AnyLocked(bool (*isOwned)(int), int count) {
  for (int i = 0; i < count; ++i)
    if (!isOwned(i)) return true;
  return false;
}

}  // namespace

void Menu::OnButtonPlayClick() {
  // Clears the request, so the next menu does not open the garage unless asked again.
  NEED_GARAGE = false;
  GameplayManager::Instance()->IsGameActive = true;
  HUD::Instance()->OnGameStart();
}

void Menu::OnButtonGarageClick() { Garage->GetGameObject().SetActive(true); }

bool Menu::IsPointerOverUIObject() {
  auto& events = engine::EventSystem::Current();
  if (events.IsPointerOverGameObject()) return true;
  // The call above names no finger, so a new touch is looked up by its own finger id.
  if (engine::Input::TouchCount() > 0) {
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) return events.IsPointerOverGameObject(touch.fingerId);
  }
  return false;
}

bool Menu::CanBuyCar() {
  auto& game = Progress::game();
  bool lockedRemains =
      AnyLocked(&CarsManager::IsCarOwned, CARS) || AnyLocked(&CarsManager::IsTrailerOwned, TRAILERS);
  bool affordable =
      game.Coins >= UIGarage::UnlockPrice(game.Cars) || game.Coins >= UIGarage::UnlockPrice(game.Trailers);
  return lockedRemains && affordable;
}

void Menu::OnEnable() {
  // The time scale is global, so the menu restores normal speed whatever the last level left.
  engine::Time::SetTimeScale(1.0f);
  playListener = ButtonPlay->OnClick().Add([this] { OnButtonPlayClick(); });
  garageListener = ButtonGarage->OnClick().Add([this] { OnButtonGarageClick(); });
  HUD::Instance()->OnMenuAppear();
  auto& game = Progress::game();
  if (NEED_GARAGE && !game.ShowGarageTutorial) {
    // Set before the garage opens, so a later menu will not repeat the tutorial even if
    // NEED_GARAGE is still true.
    game.ShowGarageTutorial = true;
    StaticUtilities::TimedActionFrames(*this, GARAGE_TUTORIAL_FRAMES, [this] { OnButtonGarageClick(); });
  }
}

void Menu::OnDisable() {
  if (ButtonPlay) ButtonPlay->OnClick().Remove(playListener);
  if (ButtonGarage) ButtonGarage->OnClick().Remove(garageListener);
}

void Menu::Update() {
  // While the garage is open, taps must not start the level behind it; the badge and developer key
  // rest too.
  if (Garage->GetGameObject().ActiveSelf()) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    // A press on the interface belongs to the element under it; otherwise pressing the garage
    // button would also start the level.
    if (IsPointerOverUIObject()) return;
    OnButtonPlayClick();
  }
  ObjCanBuyCar->SetActive(CanBuyCar());
  if (DeveloperKeys::WentDown(engine::KeyCode::V)) Leaderboard::Instance()->SaveUserScore();
}

}  // namespace game
