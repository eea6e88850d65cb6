// Attack, decay, sustain, release: how a note's loudness moves while it is held and after.
#pragma once

namespace engine {

struct Envelope {
  float Attack = 0.005f;  // seconds from silence to full
  float Decay = 0.08f;    // seconds from full down to Sustain
  float Sustain = 0.7f;   // level while held, 0..1
  float Release = 0.08f;  // seconds from the level at release to silence

  // The level `t` seconds after the note began, for a note held `held` seconds.
  float Level(double t, double held) const;
  // Seconds from the note's start until it is silent.
  double Length(double held) const { return held + Release; }
};

}  // namespace engine
