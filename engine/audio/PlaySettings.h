// How a clip starts playing on a voice: tuning that the player may change later through the
// voice's id (volume, pitch), or fixed for the voice's life (bus, loop, pan).
#pragma once

#include "engine/audio/AudioBus.h"

namespace engine {

struct PlaySettings {
  AudioBus Bus = AudioBus::Effects;
  float Volume = 1.0f;         // linear gain, 0..
  float Pitch = 1.0f;          // playback rate: 2 is an octave up
  float Pan = 0.0f;            // -1 left .. 1 right
  bool Loop = false;           // plays until stopped
  float FadeInSeconds = 0.0f;  // from silence to Volume
};

}  // namespace engine
