// The scene operations the result panels and the developer keys call: play the gameplay
// scene again, or go to the menu scene.
#pragma once

namespace game {

class GameManager {
 public:
  GameManager() = delete;

  // Loads the active scene again by its name, in single mode: a fresh attempt. Does nothing
  // while a load already waits for the loading point, so callers in one frame (key R heard by
  // the level run and by the input manager, a panel button) reload once. Two reloads would
  // leave two HUDs: the second tears down the first copy's level but not that level run's
  // request for "HUD", which then loads beside the second copy's own.
  static void RestartLevel();
  // Loads the scene "Menu" in single mode.
  static void LoadMenu();
};

}  // namespace game
