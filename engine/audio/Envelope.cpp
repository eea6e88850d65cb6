/*
 * Computes a note's loudness as straight lines: up to full, down to Sustain, then from the level
 * at release to silence.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine {

float Envelope::Level(double t, double held) const {
  auto whileHeld = [this](double at) -> float {
    if (at < Attack) return static_cast<float>(at / Attack);
    if (at < Attack + Decay) return 1.0f - (1.0f - Sustain) * static_cast<float>((at - Attack) / Decay);
    return Sustain;
  };
  if (t < 0.0) return 0.0f;
  if (t < held) return whileHeld(t);
  if (Release <= 0.0f) return 0.0f;
  float fall = 1.0f - static_cast<float>((t - held) / Release);
  // A note released early falls from the level it had reached: with the defaults and 0.0025 s
  // held, from 0.5.
  return std::max(fall, 0.0f) * whileHeld(held);
}

}  // namespace engine
