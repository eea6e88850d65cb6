// A sound held in memory: mono samples at the mixer's rate, made once and then only read,
// so voices on the device's thread can share it with the game without a lock.
#pragma once

#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 48000;  // samples per second of every clip and the mix

  AudioClip() = default;
  explicit AudioClip(std::vector<float> samples) : samples(std::move(samples)) {}

  int Frames() const { return static_cast<int>(samples.size()); }
  double Seconds() const { return static_cast<double>(samples.size()) / SAMPLE_RATE; }
  const float* Data() const { return samples.data(); }
  std::vector<float>& Samples() { return samples; }
  const std::vector<float>& Samples() const { return samples; }

 private:
  std::vector<float> samples;  // -1..1, one per frame
};

}  // namespace engine
