// The screens the autopilot recognises and the buttons it clicks on them.
#include "game/bot/PanelPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScriptCommands.h"
#include "game/core/InitController.h"
#include "game/level/GameplayManager.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/HUD.h"
#include "game/ui/Menu.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIPanelGambleChestItem.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {

namespace {

// Scene path of the title's play button, which Act clicks by path through the script commands
// because it holds no reference to it.
constexpr const char* TITLE_PLAY = "Canvas/ButtonPlay";

// A null reference counts as not shown, so callers can pass a panel without checking it first.
bool Shows(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

// The same for components: this asks whether the component's object is active, not whether the
// component itself is enabled. Usable is the stricter test for buttons.
template <class T>
bool Shows(const engine::Ref<T>& component) {
  return component && component->GetGameObject().ActiveInHierarchy();
}

bool Usable(const engine::Ref<engine::Button>& button) {
  return button && button->IsActiveAndEnabled() && button->IsInteractable();
}

// Clicks `button` when a finger could; its path, or empty.
std::string Click(const engine::Ref<engine::Button>& button) {
  if (!Usable(button)) return "";
  // The path is taken before the click, because what the click sets off could take the button
  // away.
  std::string path = button->GetGameObject().Path();
  return button->Click() ? path : "";
}

// The first chest in panel order whose button can be clicked. With none left it returns an empty
// reference, which LookAtHud turns into zero keys and Click into an empty path.
engine::Ref<engine::Button> ClosedChest(const UIPanelGambleChests& panel) {
  for (auto& chest : panel.Chests)
    if (chest && Usable(chest->Button)) return chest->Button;
  return {};
}

bool CarReady() {
  if (!GameplayManager::HasInstance()) return false;
  auto run = GameplayManager::Instance();
  return run->Spline && run->PlayerCar && run->PlayerCar->GetGameObject().ActiveInHierarchy();
}

// Needs a live HUD, which Look checks first. The order of the tests is the priority: when several
// panels are active at once, the first one tested wins.
PanelPilot::View LookAtHud() {
  using Screen = PanelPilot::Screen;
  auto hud = HUD::Instance();
  if (Menu::HasInstance() && Shows(Menu::Instance()->Garage)) return {Screen::Garage};
  if (Shows(hud->PanelGambleChests)) {
    auto& chests = *hud->PanelGambleChests;
    // The car reward is looked for inside the chests panel, so it must be tested before that panel
    // is reported as Chests.
    if (Shows(chests.PanelCarReward)) return {Screen::CarWon};
    // Keys count only while a chest can be clicked. With two keys but no usable chest the view
    // says 0, so Choose leaves instead of waiting on a click that cannot happen.
    return {Screen::Chests, false, ClosedChest(chests) ? chests.Keys : 0};
  }
  if (Shows(hud->PanelLevelCompleted)) return {Screen::Completed};
  if (Shows(hud->PanelLevelFailed)) return {Screen::Crashed, Usable(hud->PanelLevelFailed->ButtonContinue)};
  if (Shows(hud->PanelOutOfTime)) return {Screen::OutOfTime, Usable(hud->PanelOutOfTime->ButtonContinue)};
  if (Shows(hud->RootMenu)) return {Screen::Menu, false, 0, CarReady()};
  return {};
}

}  // namespace

PanelPilot::Action PanelPilot::Choose(const View& view, float seconds, bool actedBefore) {
  // Gives the action once the screen has been up for the pause, and Wait until then.
  auto after = [seconds](float pause, Action action) { return seconds >= pause ? action : Action::Wait; };
  switch (view.Shown) {
    case Screen::None:
      return Action::Wait;
    case Screen::Start:
      return Action::ToGame;
    case Screen::Title:
      return Action::Play;
    case Screen::Menu:
      return view.CarReady ? Action::Play : Action::Wait;
    case Screen::Garage:
      return after(GARAGE_PAUSE, Action::CloseGarage);
    case Screen::Chests:
      // The full pause applies only before the first chest. With three keys the clicks come no
      // sooner than 2.0, 2.6 and 3.2 seconds, and leaving waits another 0.6 because something was
      // already done here.
      return after(actedBefore ? CHEST_PAUSE : PAUSE, view.ChestKeys > 0 ? Action::OpenChest : Action::LeaveChests);
    case Screen::CarWon:
      return after(PAUSE, Action::ClaimCar);
    case Screen::Completed:
      return after(PAUSE, Action::Next);
    case Screen::Crashed:
    case Screen::OutOfTime:
      return after(PAUSE, view.ContinueOffered ? Action::Continue : Action::Restart);
  }
  return Action::Wait;
}

bool PanelPilot::Step(float realSeconds) {
  View view = Look();
  // Only the kind of screen is compared, so a change in the keys or in the offered continue does
  // not restart the clock. The frame on which a screen appears counts as zero seconds.
  if (view.Shown != shown) {
    shown = view.Shown;
    seconds = 0.0f;
    acted = false;
  } else {
    seconds += realSeconds;
  }
  if (shown == Screen::None) return false;
  Action action = Choose(view, seconds, acted);
  // Still true while waiting: a screen is up, so the road is not to be driven.
  if (action == Action::Wait) return true;
  // A click that fails leaves the clock running, so the action is tried again next frame. One that
  // succeeds restarts the pause, which keeps a panel that is slow to close from being clicked
  // every frame.
  if (std::string clicked = Act(action); !clicked.empty()) {
    engine::Log::Info("Autopilot clicks " + clicked);
    seconds = 0.0f;
    acted = true;
  }
  return true;
}

PanelPilot::View PanelPilot::Look() {
  const std::string& scene = engine::SceneManager::GetActiveScene().Name();
  if (scene == InitScene::NAME) return {Screen::Start};
  if (scene == MenuScene::NAME) return {Screen::Title};
  if (!HUD::HasInstance()) return {};
  return LookAtHud();
}

std::string PanelPilot::Act(Action action) {
  if (action == Action::ToGame) {
    auto init = engine::FindObjectOfType<InitController>();
    return init ? Click(init->buttonToGame) : "";
  }
  // Play serves two screens, and the absence of a HUD marks the title. An empty answer from the
  // script command is taken as success, so the path is returned then.
  if (action == Action::Play && !HUD::HasInstance())
    return engine::UiScriptCommands::Click(TITLE_PLAY).empty() ? TITLE_PLAY : "";
  if (!HUD::HasInstance()) return "";
  auto hud = HUD::Instance();
  switch (action) {
    case Action::Play:
      return Menu::HasInstance() ? Click(Menu::Instance()->ButtonPlay) : "";
    case Action::CloseGarage:
      return Menu::HasInstance() && Menu::Instance()->Garage ? Click(Menu::Instance()->Garage->ButtonClose) : "";
    case Action::OpenChest:
      return Click(ClosedChest(*hud->PanelGambleChests));
    case Action::ClaimCar:
      return Click(hud->PanelGambleChests->ButtonClaimCar);
    case Action::LeaveChests: {
      auto& chests = *hud->PanelGambleChests;
      return Click(Usable(chests.ButtonClose) ? chests.ButtonClose : chests.ButtonContinue);
    }
    case Action::Next:
      return Click(hud->PanelLevelCompleted->ButtonNext);
    case Action::Continue:
      // Continue and Restart serve both the crash and the time-out panel. The crash panel is
      // tested first, as in LookAtHud, so the button belongs to the screen that was chosen for.
      return Shows(hud->PanelLevelFailed) ? Click(hud->PanelLevelFailed->ButtonContinue)
                                          : Click(hud->PanelOutOfTime->ButtonContinue);
    case Action::Restart:
      return Shows(hud->PanelLevelFailed) ? Click(hud->PanelLevelFailed->ButtonRestart)
                                          : Click(hud->PanelOutOfTime->ButtonRestart);
    default:
      return "";
  }
}

}  // namespace game
