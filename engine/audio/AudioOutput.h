// Where the mix goes: a sound device that pulls it on its own thread, or a file that takes
// each frame's share. Small on purpose, so a platform (a browser's audio, say) adds one.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Once on the game's thread, when the output has become the one the game plays through. A
  // device opened elsewhere begins pulling the mix here and not before, so that nothing it
  // mixes meets a change the game made before it was there.
  virtual void Start() {}
  // Once per frame on the game's thread with the frame's real time in seconds.
  virtual void FrameDone(double realSeconds) = 0;
  // Held around every change the game makes to the mixer, so an output that mixes on
  // another thread never sees half of one.
  virtual void Lock() {}
  virtual void Unlock() {}
};

// What opening an output gives: the output, or the log line that says why there is none.
using OpenedOutput = std::variant<std::unique_ptr<AudioOutput>, std::string>;

}  // namespace engine
