// What a run stands on: a window with its devices, or nothing at all. The runner drives
// every platform the same way, one frame at a time, so a blocking loop, a headless run and a
// browser's frame callback share one frame; the renderer's device sits behind RenderDevice.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/input/InputFrame.h"

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // The first scene is loaded and frames begin: a measured frame clock starts here.
  virtual void BeginRun() {}
  // The devices' input of the coming frame; none where only a script or the autopilot
  // presses. Pause changes and a close request go to the engine while it is read.
  virtual std::optional<InputFrame> PollInput() = 0;
  // Real seconds the coming frame stands for: measured between frames on a window, the
  // fixed frame time of the run without one.
  virtual double FrameSeconds() = 0;
  // The frame has run: show it.
  virtual void EndFrame() = 0;
  // Draws the last frame again and writes it as PNG; false where nothing can be drawn.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
