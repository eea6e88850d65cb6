// The window on SDL2: an OpenGL 3.3 core context that the renderer draws into, and the
// window's events turned into each frame's input (mouse button 0, the first finger and
// gamepad buttons as the primary pointer; keys; typed text), pause and quit notifications.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputFrame.h"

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
  void HandleTouch(const void* event);
  void SetPaused(bool value);
  // Window points (y down) to drawable pixels from the bottom-left.
  glm::vec2 FromWindow(float x, float y) const;
  bool PointerHeld() const { return mouseHeld || primaryFinger >= 0 || gamepadButtons > 0; }
  void UpdatePointer(bool wasHeld);

  void* window = nullptr;   // SDL_Window
  void* context = nullptr;  // SDL_GLContext
  bool paused = false;
  bool screenshotRequested = false;
  InputFrame frame;
  bool mouseHeld = false;
  long long primaryFinger = -1;  // SDL id of the finger that is the primary pointer, -1 none
  int gamepadButtons = 0;        // held
  std::map<long long, Touch> touches;  // by SDL finger id
  std::vector<long long> fingerOrder;  // SDL finger ids in the order they went down
  int nextFingerId = 0;
  std::vector<void*> gamepads;  // SDL_GameController
};

}  // namespace engine
