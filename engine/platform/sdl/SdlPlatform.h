// The window on SDL2: an OpenGL 3.3 core context that the renderer draws into, and the
// window's events turned into each frame's input (mouse button 0, the first finger and
// gamepad buttons as the primary pointer; keys; typed text), pause and quit notifications.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputFrame.h"
#include "engine/platform/sdl/WindowInput.h"

namespace engine {

struct WindowSettings {
  glm::ivec2 size{540, 960};  // in window points; the drawable may have more pixels
  bool fullscreen = false;
  // No window on screen: SDL's offscreen driver (EGL), for headless screenshots.
  bool offscreen = false;
  std::string title = "Towline";
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window and its context and attaches the OpenGL backend to the running
  // engine's renderer. False (with a log line) when there is no display or no OpenGL 3.3.
  bool Open(const WindowSettings& settings);
  bool IsOpen() const { return window != nullptr; }

  // Handles every pending event: the input of the next frame; pause changes go to the
  // engine at once, a close request to Engine::RequestQuit.
  InputFrame PollInput();
  // F12 went down since the last poll.
  bool ScreenshotRequested() const { return screenshotRequested; }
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

  void* window = nullptr;   // SDL_Window
  void* context = nullptr;  // SDL_GLContext
  bool paused = false;
  bool screenshotRequested = false;
  bool swapPaces = true;  // false on SDL's offscreen driver
  WindowInput input;
  std::vector<void*> gamepads;  // SDL_GameController
};

}  // namespace engine
