/*
 * Keeps a percent along the spline and turns it into the object's pose. Update advances the
 * percent by speed and frame time, and Apply evaluates the spline there; the setters for spline,
 * percent and offset apply at once too.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/spline/TrackSpline.h"

namespace engine {

void SplineFollower::SetSpline(Ref<TrackSpline> value) {
  spline = std::move(value);
  Restart();
}

void SplineFollower::SetPercent(double value) {
  percent = std::clamp(value, 0.0, 1.0);
  Apply();
}

// Takes effect at the next Restart or SetSpline; the object does not move now.
void SplineFollower::SetStartPercent(double value) { startPercent = std::clamp(value, 0.0, 1.0); }

void SplineFollower::SetOffset(glm::vec2 value) {
  offset = value;
  Apply();
}

void SplineFollower::Restart() { SetPercent(startPercent); }

void SplineFollower::Update() {
  if (!spline) return;
  percent = spline->Travel(percent, double(speed) * Time::DeltaTime());
  Apply();
}

void SplineFollower::Apply() {
  if (!spline || !IsAlive()) return;
  SplineSample sample = spline->Evaluate(percent);
  glm::vec3 position = sample.Position + sample.Right * offset.x + sample.Up * offset.y;
  GetTransform().SetPositionAndRotation(position, sample.Rotation());
}

}  // namespace engine
