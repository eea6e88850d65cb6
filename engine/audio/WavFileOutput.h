// Renders the mix to a 16-bit PCM WAV file (48 kHz, stereo) instead of a device: every frame
// adds exactly its real time's worth of samples, so a sample's position in the file says in
// which game frame it was mixed (frame n starts at the total time of frames 1..n-1).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Mixer;

class WavFileOutput : public AudioOutput {
 public:
  // The longest frame the runner passes (its cap), so no frame's buffer grows during the run.
  static constexpr double MAX_FRAME_SECONDS = 1.0 / 3.0;

  WavFileOutput(Mixer& mixer, const std::filesystem::path& file);
  // Writes the header's final sizes.
  ~WavFileOutput() override;

  // False when the file could not be created; Error() says why.
  bool IsOpen() const { return out.is_open(); }
  const std::string& Error() const { return error; }
  int64_t FramesWritten() const { return written; }

  void FrameDone(double realSeconds) override;

 private:
  void WriteHeader();
  void WriteBlock(int frames);

  Mixer& mixer;
  std::ofstream out;
  std::string error;
  double elapsed = 0.0;  // real seconds rendered so far
  int64_t written = 0;   // stereo frames in the file
  std::vector<float> mix;
  std::vector<int16_t> pcm;
};

}  // namespace engine
