/*
 * Turns the length of each frame into scaled game time, real time and a number of fixed steps.
 * BeginFrame feeds the scaled time into an accumulator and TakeFixedSteps then draws whole steps
 * from it, while the static readers go through the engine's one instance.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

Time& Time::Current() { return Engine::Get().GetTime(); }

float Time::DeltaTime() {
  auto& t = Current();
  return t.inFixedStep ? FIXED_STEP : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
double Time::GameTime() { return Current().gameTime; }
double Time::RealTime() { return Current().realTime; }
float Time::TimeScale() { return Current().timeScale; }
void Time::SetTimeScale(float scale) { Current().timeScale = std::max(0.0f, scale); }
long Time::FrameCount() { return Current().frameCount; }
bool Time::InFixedStep() { return Current().inFixedStep; }

void Time::BeginFrame(double realSeconds) {
  // The cut applies to real time too, so realTime falls behind the wall clock after a very long
  // frame.
  unscaledDeltaTime = static_cast<float>(std::clamp(realSeconds, 0.0, double(MAX_FRAME_TIME)));
  deltaTime = unscaledDeltaTime * timeScale;
  realTime += unscaledDeltaTime;
  gameTime += deltaTime;
  fixedAccumulator += deltaTime;
  ++frameCount;
}

int Time::TakeFixedSteps() {
  // A small tolerance keeps frames of exactly one step from drifting by rounding.
  int steps = static_cast<int>(std::floor(fixedAccumulator / FIXED_STEP + 1e-6));
  // The remainder carries over: 0.05 s gives 2 steps and leaves 0.01 s. The tolerance can count a
  // step slightly early, so the rest is kept from going negative.
  fixedAccumulator = std::max(0.0, fixedAccumulator - steps * double(FIXED_STEP));
  return steps;
}

}  // namespace engine
