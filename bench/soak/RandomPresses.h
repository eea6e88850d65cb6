// Presses a player might make at any moment, in bursts between the autopilot's: the finger
// let go or held down anywhere for a while, and taps anywhere on the screen.
// Seeded, so a soak that went wrong can be replayed.
#pragma once

#include <cstdint>
#include <random>

#include "engine/input/ScriptedInput.h"

namespace bench {

class RandomPresses {
 public:
  // Chance per frame that a burst of random input starts when none is running.
  static constexpr double BURST_CHANCE = 1.0 / 90.0;
  static constexpr int LONGEST_BURST = 45;  // frames

  explicit RandomPresses(uint64_t seed) : random(seed) {}

  // Sets the pointer for the next frame while a burst runs, and then returns true: the
  // autopilot must not touch the pointer on that frame, or its release and this press would
  // make a tap on every frame.
  bool Step(engine::ScriptedInput& input);

  long Bursts() const { return bursts; }

 private:
  enum class Kind { LetGo, HoldDown, Tap };

  void StartBurst();

  std::mt19937_64 random;
  Kind kind = Kind::LetGo;
  int framesLeft = 0;  // of the running burst; 0 when none runs
  int frame = 0;       // frames of the running burst done
  glm::vec2 point{0.5f, 0.5f};
  long bursts = 0;
};

}  // namespace bench
