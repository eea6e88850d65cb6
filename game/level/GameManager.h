// The scene operations the result panels call: play the gameplay scene again, or go to the
// menu scene.
#pragma once

namespace game {

class GameManager {
 public:
  GameManager() = delete;

  // Loads the active scene again by its name, in single mode: a fresh attempt.
  static void RestartLevel();
  // Loads the scene "Menu" in single mode.
  static void LoadMenu();
};

}  // namespace game
