// Speed from the pressed state, handed to the spline follower.
#include "game/vehicle/CarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/DeveloperKeys.h"
#include "game/ui/HUD.h"

namespace game {

void CarController::OnInputChanged(bool value) { isInput = value; }

void CarController::DisableMovement() { Target->SetEnabled(false); }

void CarController::Accelerate() { speed += Acceleration * engine::Time::DeltaTime(); }

void CarController::Decelerate() { speed -= Deceleration * engine::Time::DeltaTime(); }

void CarController::FixSpeed() { speed = std::clamp(speed, MinSpeed, MaxSpeed); }

void CarController::CheckIdle() {
  // The engine draws no debug lines, so there is no projection onto the road to show here.
  timerIdle = isInput ? 0.0f : timerIdle + engine::Time::DeltaTime();
}

void CarController::OnEnable() {
  if (!Target)
    engine::Log::Error("CarController on '" + Name() + "' has no spline follower: attach one to its Target", this);
  Body = GetGameObject().GetComponent<engine::Rigidbody>();
}

void CarController::Update() {
  if (IsMenuShown()) return;
  if (isInput)
    Accelerate();
  else
    Decelerate();
  FixSpeed();
  if (Target) Target->SetSpeed(speed);
}

void CarController::LateUpdate() {
  if (!DeveloperKeys::WentDown(engine::KeyCode::U)) return;
  MaxSpeed = DEVELOPER_SPEED;
  Acceleration = DEVELOPER_SPEED;
  speed = DEVELOPER_SPEED;
}

bool CarController::IsMenuShown() {
  // A scene without the HUD shows no menu; asking the accessor would make a bare HUD.
  if (!HUD::HasInstance()) return false;
  auto menu = HUD::Instance()->RootMenu;
  return menu && menu->ActiveSelf();
}

}  // namespace game
