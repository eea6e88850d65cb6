#include "bench/soak/RandomPresses.h"

namespace bench {

void RandomPresses::StartBurst() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  kind = static_cast<Kind>(std::uniform_int_distribution<int>(0, 2)(random));
  point = {unit(random), unit(random)};
  framesLeft = kind == Kind::Tap ? 3 : std::uniform_int_distribution<int>(1, LONGEST_BURST)(random);
  frame = 0;
  ++bursts;
}

bool RandomPresses::Step(engine::ScriptedInput& input) {
  if (framesLeft == 0) {
    if (std::bernoulli_distribution(BURST_CHANCE)(random)) StartBurst();
    if (framesLeft == 0) return false;
  }
  switch (kind) {
    case Kind::LetGo:
      input.Release();
      break;
    case Kind::HoldDown:
      input.Press(point);
      break;
    case Kind::Tap:
      // Up, down at the point, up: a fresh press even where the autopilot held the finger.
      if (frame == 1)
        input.Press(point);
      else
        input.Release();
      break;
  }
  ++frame;
  --framesLeft;
  return true;
}

}  // namespace bench
