// No window, no devices and no drawing: frames at a fixed frame time as fast as they run,
// pressed only by a script or the autopilot.
#pragma once

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  // `frameSeconds`: real seconds each frame stands for.
  explicit HeadlessPlatform(double frameSeconds) : frameSeconds(frameSeconds) {}

  std::optional<InputFrame> PollInput() override { return std::nullopt; }
  double FrameSeconds() override { return frameSeconds; }
  void EndFrame() override {}
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }

 private:
  double frameSeconds;
};

}  // namespace engine
