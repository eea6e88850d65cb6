// Where the mix goes: a sound device that pulls it on its own thread, or a file that takes
// each frame's share. Small on purpose, so a platform (a browser's audio, say) adds one.
#pragma once

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Once per frame on the game's thread with the frame's real time in seconds.
  virtual void FrameDone(double realSeconds) = 0;
  // Held around every change the game makes to the mixer, so an output that mixes on
  // another thread never sees half of one.
  virtual void Lock() {}
  virtual void Unlock() {}
};

}  // namespace engine
