// The two groups a voice mixes into; each has its own gain, so the music and the effects
// can be silenced apart.
#pragma once

namespace engine {

enum class AudioBus { Music, Effects };
inline constexpr int AUDIO_BUS_COUNT = 2;

}  // namespace engine
