// Watchdog for a stuck car: over windows of 4 seconds it compares how much the player pressed
// with how far the car moved, and offers a button that puts the car back on the road.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class CarSaver : public engine::Behaviour {
 public:
  // Seconds of game time in one window.
  static constexpr float WINDOW_SECONDS = 4.0f;

  enum class ButtonChange { Keep, Show, Hide };

  // Declared; the window is WINDOW_SECONDS.
  float Timer = 0.0f;
  // Starts inactive; shown when the car seems stuck.
  engine::Ref<engine::Button> ButtonFixCar;

  // Asks the level run to put the car back on the road.
  void FixCar();
  // What a closed window does to the button, from the share of it spent pressing and the
  // horizontal distance the car moved.
  static ButtonChange Judge(float pressedShare, float distance);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static bool IsPressing();
  void CloseWindow();

  float timer = 0.0f;         // seconds of game time in the current window
  float timerPressed = 0.0f;  // of those, seconds spent pressing
  glm::vec3 prevPos{0.0f};    // the car's position when the previous window closed
  engine::ListenerId fixListener = 0;
};

}  // namespace game
