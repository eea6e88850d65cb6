// Reading back what the audio layer wrote: a 16-bit PCM WAV file as samples, loudness and
// the strongest frequency of a stretch of it, for tests that listen to a run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace support {

struct WavFile {
  int SampleRate = 0;
  int Channels = 0;
  int Bits = 0;
  std::vector<float> Left, Right;  // -1..1
  std::string Error;               // empty when the file read as a WAV file

  int Frames() const { return static_cast<int>(Left.size()); }
  // The frames mixed in game frame `frame` (1 = the first) of `frameSeconds` each.
  int FrameStart(long frame, double frameSeconds) const {
    return static_cast<int>(std::llround((frame - 1) * frameSeconds * SampleRate));
  }
};

inline WavFile ReadWav(const std::filesystem::path& path) {
  WavFile wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) ||
      std::memcmp(bytes.data() + 36, "data", 4)) {
    wav.Error = "not a plain PCM WAV file: " + path.string();
    return wav;
  }
  wav.Channels = u16(22);
  wav.SampleRate = static_cast<int>(u32(24));
  wav.Bits = u16(34);
  uint32_t dataBytes = u32(40);
  if (u16(20) != 1 || wav.Bits != 16 || wav.Channels != 2 || dataBytes + 44 != bytes.size() || u32(4) != 36 + dataBytes) {
    wav.Error = "unexpected WAV layout in " + path.string();
    return wav;
  }
  const size_t frames = dataBytes / 4;
  wav.Left.resize(frames);
  wav.Right.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    wav.Left[i] = static_cast<int16_t>(u16(44 + 4 * i)) / 32768.0f;
    wav.Right[i] = static_cast<int16_t>(u16(46 + 4 * i)) / 32768.0f;
  }
  return wav;
}

// Root mean square of samples [from, to).
inline double Rms(const std::vector<float>& s, int from, int to) {
  double sum = 0.0;
  int n = 0;
  for (int i = std::max(from, 0); i < std::min<int>(to, static_cast<int>(s.size())); ++i, ++n) sum += s[i] * s[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

// The largest absolute sample of [from, to).
inline float Peak(const std::vector<float>& s, int from, int to) {
  float peak = 0.0f;
  for (int i = std::max(from, 0); i < std::min<int>(to, static_cast<int>(s.size())); ++i)
    peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Samples [from, to) under a Hann window, so a stretch cut from the middle of a sound does
// not smear its frequencies.
inline std::vector<double> Windowed(const std::vector<float>& s, int from, int to) {
  std::vector<double> out(static_cast<size_t>(std::max(to - from, 0)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = s[from + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / (out.size() - 1)));
  return out;
}

// Strength of `hz` in windowed samples (Goertzel's single-bin transform).
inline double Magnitude(const std::vector<double>& windowed, double hz, int sampleRate) {
  const double k = 2.0 * std::cos(2.0 * M_PI * hz / sampleRate);
  double a = 0.0, b = 0.0;
  for (double x : windowed) {
    double c = x + k * a - b;
    b = a;
    a = c;
  }
  return std::sqrt(std::max(a * a + b * b - k * a * b, 0.0)) / windowed.size();
}

inline double Magnitude(const std::vector<float>& s, int from, int to, double hz, int sampleRate) {
  return Magnitude(Windowed(s, from, to), hz, sampleRate);
}

// The frequency in lowHz..highHz (1 Hz steps) that is strongest in [from, to).
inline double DominantFrequency(const std::vector<float>& s, int from, int to, int sampleRate, double lowHz,
                                double highHz) {
  const auto windowed = Windowed(s, from, to);
  double best = lowHz, strongest = -1.0;
  for (double hz = lowHz; hz <= highHz; hz += 1.0)
    if (double m = Magnitude(windowed, hz, sampleRate); m > strongest) {
      strongest = m;
      best = hz;
    }
  return best;
}

}  // namespace support
