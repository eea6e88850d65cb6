// Cost of mixing one 60 Hz frame (800 stereo frames at 48 kHz) with what a busy moment of a
// drive plays at once: the engine note and the tyres at changing pitch, two music loops in a
// crossfade and a handful of effects. The heap blocks taken meanwhile are counted too: a
// device mixes on its own thread, which must never wait for the allocator.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synthesizer.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine;

std::shared_ptr<const AudioClip> Tone(Waveform shape, float pitch, double beats, bool loop) {
  NoteSequence sequence{.LengthBeats = beats, .Loop = loop, .Instruments = {{.Shape = shape}},
                        .Notes = {{.Length = beats, .Pitch = pitch}}};
  return std::make_shared<AudioClip>(Synthesizer::Render(sequence));
}

void MixOneFrame(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  Mixer mixer;
  auto loop = Tone(Waveform::Saw, 40.0f, 0.4, true);
  auto music = Tone(Waveform::Square, 60.0f, 32.0, true);
  auto effect = Tone(Waveform::Noise, 60.0f, 2.0, true);
  std::vector<VoiceId> playing{mixer.Play(loop, {.Loop = true}), mixer.Play(loop, {.Pitch = 1.5f, .Loop = true}),
                               mixer.Play(music, {.Bus = AudioBus::Music, .Loop = true}),
                               mixer.Play(music, {.Bus = AudioBus::Music, .Pitch = 1.5f, .Loop = true})};
  for (int i = 4; i < voices; ++i) playing.push_back(mixer.Play(effect, {.Pan = 0.05f * i, .Loop = true}));
  std::vector<float> out(2 * 800);
  float pitch = 1.0f;
  AllocationCount before = AllocationsSoFar();
  for (auto _ : state) {
    pitch = pitch > 2.0f ? 1.0f : pitch + 0.01f;
    mixer.SetPitch(playing[0], pitch);
    mixer.SetPitch(playing[1], pitch * 1.5f);
    mixer.Mix(out.data(), 800);
    benchmark::DoNotOptimize(out.data());
  }
  AllocationCount during = AllocationsSoFar() - before;
  state.counters["heap_blocks_per_frame"] =
      benchmark::Counter(static_cast<double>(during.Allocations + during.Frees), benchmark::Counter::kAvgIterations);
  state.counters["voices"] = mixer.PlayingCount();
}
BENCHMARK(MixOneFrame)->Arg(4)->Arg(12)->Arg(Mixer::VOICES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
