// Speed from the pointer, a position step along the car's forward axis, and the turn
// towards the road ahead.
#include "game/vehicle/CarExperiment2.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {

// Each physics step turns the pressed state into a speed, moves the rigid body by that speed along
// the car's forward axis, then turns the car towards a road point slightly ahead. The move reads
// the heading before the turn, so a new heading first counts in the next step.
void CarExperiment2::FixedUpdate() {
  float step = engine::Time::DeltaTime();
  bool pressed = engine::Input::GetMouseButton(0) || engine::Input::GetKey(engine::KeyCode::W) ||
                 engine::Input::GetKey(engine::KeyCode::S);
  // With the default rates a step of 0.02 s changes the speed by 2: from 10 it reaches the cap of
  // 50 in 20 steps, or 0 in 5.
  if (pressed)
    speed = std::min(MaxSpeed, speed + Acceleration * step);
  else
    speed = std::max(0.0f, speed - Deceleration * step);

  engine::Transform& transform = GetTransform();
  const engine::TrackSpline& spline = *Target->Spline();
  double percent = spline.Project(transform.Position()).Percent;
  glm::vec3 ahead = spline.EvaluatePosition(percent + static_cast<double>(CarControllerPhysics::LOOK_AHEAD));
  Body->MovePosition(transform.Position() + transform.Forward() * speed * engine::Time::FixedDeltaTime());
  // The target takes the car's own height, so the car only turns sideways and does not pitch
  // towards a road that climbs or dips.
  transform.LookAt({ahead.x, transform.Position().y, ahead.z});
}

}  // namespace game
