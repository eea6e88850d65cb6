// The autopilot off the road: it leaves the start and menu screens at once, and on the result
// panels waits about two seconds of real time as a player reading them would, then takes
// Next, takes a continue when one is offered and otherwise restarts; it opens the gamble
// chests one by one, claims a car it wins and leaves. Buttons are clicked through the UI
// toolkit, as a finger would.
#pragma once

#include <string>

namespace game {

class PanelPilot {
 public:
  static constexpr float PAUSE = 2.0f;         // seconds of real time on a panel before acting
  static constexpr float CHEST_PAUSE = 0.6f;   // seconds between two chests
  static constexpr float GARAGE_PAUSE = 1.0f;  // seconds before closing a garage that opened by itself

  enum class Screen { None, Start, Title, Menu, Garage, Chests, CarWon, Completed, Crashed, OutOfTime };
  enum class Action { Wait, ToGame, Play, CloseGarage, OpenChest, ClaimCar, LeaveChests, Next, Continue, Restart };

  struct View {
    Screen Shown = Screen::None;
    bool ContinueOffered = false;  // the crash or time-out panel offers its continue
    int ChestKeys = 0;             // keys left on the chests panel
    bool CarReady = false;         // the menu's car stands on the road
  };

  // What to do after `seconds` of real time on the screen; `actedBefore` when something was
  // already done on it.
  static Action Choose(const View& view, float seconds, bool actedBefore);

  // Looks at the screens after a frame of `realSeconds` and acts on the one up; false when
  // none is, and the road is the autopilot's.
  bool Step(float realSeconds);

 private:
  static View Look();
  // Clicks the button for `action`; the clicked object's path, empty when nothing clicked.
  static std::string Act(Action action);

  Screen shown = Screen::None;
  float seconds = 0.0f;
  bool acted = false;
};

}  // namespace game
