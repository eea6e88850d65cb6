// Without a sound device the game is told why in one line, and plays on silent.
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(SdlAudioDeviceTest, NoDeviceIsALineSayingWhyAndNoOutput) {
  Log::SetStderrEnabled(false);
  for (const char* driver : {"dummy", "none"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    Log::ClearMemory();
    Mixer mixer;
    OpenedOutput opened = SdlAudioDevice::Open(mixer);
    auto* why = std::get_if<std::string>(&opened);
    ASSERT_NE(why, nullptr);
    EXPECT_NE(why->find("No sound device"), std::string::npos) << *why;
    EXPECT_TRUE(Log::Entries().empty()) << "it may run on a thread of its own, so the caller logs";
  }
}

}  // namespace
}  // namespace engine
