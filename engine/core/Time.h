// Frame time, game time (scaled) and real time, the time scale and the fixed step.
#pragma once

namespace engine {

class Time {
 public:
  static constexpr float FIXED_STEP = 0.02f;           // seconds of game time per physics step
  static constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;  // longer frames are cut to this

  // Seconds of game time this frame; the fixed step while inside a fixed step.
  static float DeltaTime();
  // Seconds of real frame time this frame.
  static float UnscaledDeltaTime();
  static float FixedDeltaTime() { return FIXED_STEP; }
  // Game time since the start, at the beginning of this frame.
  static double GameTime();
  // Real frame time since the start, at the beginning of this frame.
  static double RealTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Frames begun so far; the first frame is frame 1.
  static long FrameCount();
  static bool InFixedStep();

  // The engine's side: begin a frame of `realSeconds` and count its fixed steps.
  void BeginFrame(double realSeconds);
  // Fixed steps due this frame; consumes them from the accumulator.
  int TakeFixedSteps();
  void SetInFixedStep(bool value) { inFixedStep = value; }

 private:
  static Time& Current();

  double gameTime = 0.0;
  double realTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  long frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

}  // namespace engine
