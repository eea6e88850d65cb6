// Without a sound device the game is told so in one log line and plays on silent.
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(SdlAudioDeviceTest, NoDeviceIsALogLineAndNoOutput) {
  Log::SetStderrEnabled(false);
  for (const char* driver : {"dummy", "none"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    Log::ClearMemory();
    Mixer mixer;
    EXPECT_EQ(SdlAudioDevice::Open(mixer), nullptr);
    EXPECT_EQ(Log::CountContaining("No sound device"), 1);
    EXPECT_EQ(Log::Entries().back().level, LogLevel::Warning);
  }
}

}  // namespace
}  // namespace engine
