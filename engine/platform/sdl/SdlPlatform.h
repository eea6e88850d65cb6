// The window on SDL2: an OpenGL 3.3 core context that the renderer draws into, and the
// window's events turned into each frame's input (mouse button 0, the first finger and
// gamepad buttons as the primary pointer; keys; typed text), pause and quit notifications.
// An offscreen window is a headless run's: no devices, the fixed frame time, and drawing
// only for the screenshot at the end.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputFrame.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/WindowInput.h"

namespace engine {

struct WindowSettings {
  glm::ivec2 size{540, 960};  // in window points; the drawable may have more pixels
  bool fullscreen = false;
  // No window on screen: SDL's offscreen driver (EGL), for headless screenshots.
  bool offscreen = false;
  std::string title = "Towline";
  // Real seconds of each frame of an offscreen window; a window on screen measures them
  // unless fixedFrameTime (a script played in a browser page, so that it plays as headless).
  double frameSeconds = 1.0 / 60.0;
  bool fixedFrameTime = false;
  // Where F12 saves its screenshots.
  std::filesystem::path screenshotFolder = "screenshots";
};

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window and its context and attaches the OpenGL backend to the running
  // engine's renderer. False (with a log line) when there is no display or no OpenGL 3.3.
  bool Open(const WindowSettings& settings);
  bool IsOpen() const { return window != nullptr; }

  void BeginRun() override;
  // Handles every pending event of a window on screen; none offscreen.
  std::optional<InputFrame> PollInput() override;
  double FrameSeconds() override;
  // On screen: an F12 screenshot when asked for, then the frame shown.
  void EndFrame() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;

  // Shows the frame just drawn.
  void Present();
  // Pixels of the drawable area.
  glm::ivec2 DrawableSize() const;

 private:
  void HandleEvent(const void* event);
  void SetPaused(bool value);
  // Window points (y down) to drawable pixels from the bottom-left.
  glm::vec2 FromWindow(int x, int y) const;
  // Normalised touch coordinates (y down) to drawable pixels from the bottom-left.
  glm::vec2 FromTouch(float x, float y) const;
  // A new file under the screenshot folder, named after the time.
  std::filesystem::path KeyScreenshotFile() const;

  WindowSettings settings;
  void* window = nullptr;   // SDL_Window
  void* context = nullptr;  // SDL_GLContext
  bool paused = false;
  bool screenshotRequested = false;  // F12 went down since the last poll
  bool swapPaces = true;  // false on SDL's offscreen driver
  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
  WindowInput input;
  std::vector<void*> gamepads;  // SDL_GameController
};

}  // namespace engine
