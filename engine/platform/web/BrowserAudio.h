// The browser's side of the sound device: SDL's web audio driver plays the mix through the
// page's AudioContext, which a browser keeps suspended until the player's first gesture.
#pragma once

namespace engine {

class BrowserAudio {
 public:
  // Resumes the page's audio context in the first tap, click or key press that allows it,
  // whatever the game's own handlers do with that event; listens no longer once it runs.
  static void StartOnFirstGesture();
};

}  // namespace engine
