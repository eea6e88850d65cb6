// Stuck-car detection over back-to-back windows of game time.
#include "game/vehicle/CarSaver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/level/GameplayManager.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {

// Adds up game time and pressed time each frame, and once a window is full weighs the pressed
// share against the distance covered to show, hide or leave the rescue button. A click on the
// button goes through FixCar to the gameplay manager. The player's car must be registered there
// before the first window closes.
void CarSaver::FixCar() { GameplayManager::Instance()->FixCar(); }

// A share of 0.75 with 0.4 moved meets the second pair and shows the button; the same share with
// 0.6 moved meets none and keeps it as it is. Every stuck case needs a distance below 1, so the
// test for hiding cannot clash with it.
CarSaver::ButtonChange CarSaver::Judge(float pressedShare, float distance) {
  // The harder the player pressed, the more movement still counts as stuck.
  bool stuck = (pressedShare >= 0.6f && distance <= 0.1f) || (pressedShare >= 0.7f && distance <= 0.5f) ||
               (pressedShare >= 0.8f && distance <= 0.7f) || (pressedShare >= 0.9f && distance < 1.0f);
  if (stuck) return ButtonChange::Show;
  if (distance >= 1.0f) return ButtonChange::Hide;
  return ButtonChange::Keep;
}

void CarSaver::OnEnable() {
  ButtonFixCar->GetGameObject().SetActive(false);
  fixListener = ButtonFixCar->OnClick().Add([self = engine::Ref<CarSaver>(this)] { self->FixCar(); });
}

// The listener is removed by the id stored on enable, so enabling again does not leave two
// handlers on one click.
void CarSaver::OnDisable() {
  if (ButtonFixCar) ButtonFixCar->OnClick().Remove(fixListener);
}

void CarSaver::Update() {
  timer += engine::Time::DeltaTime();
  if (IsPressing()) timerPressed += engine::Time::DeltaTime();
  if (timer < WINDOW_SECONDS) return;
  CloseWindow();
}

bool CarSaver::IsPressing() { return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0); }

void CarSaver::CloseWindow() {
  // The timer has reached WINDOW_SECONDS here, so the divisor is never zero.
  float pressedShare = timerPressed / timer;
  glm::vec3 position = GameplayManager::Instance()->PlayerCar->GetTransform().Position();
  // Height is left out: a car bouncing in place has not moved.
  float distance = glm::length(glm::vec3(prevPos.x - position.x, 0.0f, prevPos.z - position.z));
  prevPos = position;
  timer = 0.0f;
  timerPressed = 0.0f;
  switch (Judge(pressedShare, distance)) {
    case ButtonChange::Show:
      ButtonFixCar->GetGameObject().SetActive(true);
      break;
    case ButtonChange::Hide:
      ButtonFixCar->GetGameObject().SetActive(false);
      break;
    case ButtonChange::Keep:
      break;
  }
}

}  // namespace game
