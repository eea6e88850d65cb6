/*
 * Writes the mix to a WAV file on the game's thread, each frame adding as many samples as its real
 * time calls for. The constructor reserves the buffers and a header with zero sizes; the
 * destructor rewrites that header once the sample count is known. If the file can't be opened,
 * `error` says why and later calls do nothing.
 */
#include "engine/audio/WavFileOutput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr int HEADER_BYTES = 44;

// Lowest byte first, as WAV requires, whatever the machine's own byte order.
void Put32(char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void Put16(char* at, uint16_t value) {
  at[0] = static_cast<char>(value & 0xFF);
  at[1] = static_cast<char>(value >> 8);
}

}  // namespace

WavFileOutput::WavFileOutput(Mixer& mixer, const std::filesystem::path& file) : mixer(mixer) {
  out.open(file, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    error = "cannot write the audio file " + file.string() + ": " + std::strerror(errno);
    return;
  }
  // Room for the longest block: FrameDone caps the frame's time, and rounding can add one frame to
  // its share.
  int most = static_cast<int>(std::ceil(MAX_FRAME_SECONDS * AudioClip::SAMPLE_RATE)) + 1;
  mix.resize(static_cast<size_t>(most) * CHANNELS);
  pcm.resize(mix.size());
  WriteHeader();
}

WavFileOutput::~WavFileOutput() {
  if (!out.is_open()) return;
  WriteHeader();
}

void WavFileOutput::WriteHeader() {
  // Written at the start with no samples and again at the end with the real sizes.
  uint32_t dataBytes = static_cast<uint32_t>(written * CHANNELS * BYTES_PER_SAMPLE);
  char h[HEADER_BYTES];
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 of header, plus the samples.
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // integer PCM
  Put16(h + 22, CHANNELS);
  Put32(h + 24, AudioClip::SAMPLE_RATE);
  Put32(h + 28, AudioClip::SAMPLE_RATE * CHANNELS * BYTES_PER_SAMPLE);
  Put16(h + 32, CHANNELS * BYTES_PER_SAMPLE);
  Put16(h + 34, 8 * BYTES_PER_SAMPLE);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
  auto end = out.tellp();
  out.seekp(0);
  out.write(h, HEADER_BYTES);
  // After the first header the position is already right, just behind it, where the samples begin.
  if (written > 0) out.seekp(end);
  out.flush();
}

void WavFileOutput::FrameDone(double realSeconds) {
  if (!out.is_open()) return;
  // The frame's share is counted from the whole run's time, so rounding never drifts.
  elapsed += std::min(realSeconds, MAX_FRAME_SECONDS);
  // At 144 frames a second the totals due are 333, 667 and 1000, so the blocks are 333, 334 and
  // 333 long.
  int64_t due = std::llround(elapsed * AudioClip::SAMPLE_RATE);
  WriteBlock(static_cast<int>(due - written));
}

void WavFileOutput::WriteBlock(int frames) {
  if (frames <= 0) return;
  mixer.Mix(mix.data(), frames);
  // Mix has clamped to -1..1, so the scaled value fits 16 bits.
  for (int i = 0; i < frames * CHANNELS; ++i) pcm[i] = static_cast<int16_t>(std::lround(mix[i] * 32767.0f));
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(frames) * CHANNELS * 2);
  written += frames;
}

}  // namespace engine
