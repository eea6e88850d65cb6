/*
 * Opens an SDL2 window with an OpenGL context, gives the renderer a backend for it and then serves
 * a run frame by frame. After Open, BeginRun starts the clock; a frame on screen gathers events
 * into input, measures its time and ends with an optional screenshot and the swap. Pointer, touch,
 * key, text and gamepad events all go to one shared input object, with positions in drawable
 * pixels and y up, while pause and quit go straight to the engine. An offscreen window takes no
 * input, reports a fixed frame time and ends its frames without a swap.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <ctime>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// KeyCode must keep each run unbroken and in SDL's order: SDLK_c is 2 past SDLK_a and gives
// KeyCode::A + 2. A key with no mapping gives nullopt, and HandleEvent drops it.
std::optional<KeyCode> FromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return std::nullopt;
  }
}

SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  // The backend's GL objects go while the context is still current.
  if (Engine::Exists())
    if (auto* renderer = Engine::Get().FindSystem<Renderer>()) renderer->AttachDevice(nullptr);
  // What depends on something else goes first: the controllers, the context, its window, and last
  // the subsystems beneath them.
  for (void* pad : gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  if (window) SDL_DestroyWindow(Win(window));
  if (window || context) SdlSubsystems::Quit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlPlatform::Open(const WindowSettings& settings) {
  this->settings = settings;
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Otherwise SDL turns SIGINT and SIGTERM into quit events, which an offscreen run would not see
  // because it polls none. Like the driver hint, this must be set before SDL starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!SdlSubsystems::Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) {
    Log::Error(std::string("No window can be opened: ") + SDL_GetError());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // The GL attributes have to be in place before the window is created, because SDL picks its
  // pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#ifndef __EMSCRIPTEN__
  // In a browser the page sizes the canvas (app/web/page.js); a resizable SDL window would
  // set it back to the full device pixel ratio on every resize.
  flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
#endif
  if (settings.fullscreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                            settings.size.y, flags);
  if (window) context = SDL_GL_CreateContext(Win(window));
  if (!window || !context) {
    Log::Error(std::string("No OpenGL 3.3 window can be opened: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(Win(window), static_cast<SDL_GLContext>(context));
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver really in use decides, not settings.offscreen, because the environment can choose
  // SDL's offscreen driver for an ordinary window too.
  swapPaces = !driver || std::string_view(driver) != "offscreen";
#ifndef __EMSCRIPTEN__
  // (The browser's frame callback paces a page; there is no swap interval to set.)
  if (!settings.offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
  // The callback holds this, so the backend must not outlive the platform; the destructor detaches
  // it. The context has to be current by now for the backend to make GL calls.
  auto device = GlBackend::Create([this] { return DrawableSize(); });
  if (!device) return false;
  Renderer::Current().AttachDevice(std::move(device));
  input.BeginFrame(glm::vec2(DrawableSize()));
  input.MouseMoved(glm::vec2(DrawableSize()) * 0.5f);  // where a gamepad presses before the mouse moves
  return true;
}

// Asked anew on each call, so a resize shows at once. Without a window the size is 0 by 0.
glm::ivec2 SdlPlatform::DrawableSize() const {
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // SDL reports the size it set the canvas to, not the one the page gave it since.
  if (window) emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
  if (window) SDL_GL_GetDrawableSize(Win(window), &w, &h);
#endif
  return {w, h};
}

// With a window of 540x960 points and a drawable of 1080x1920 pixels the scale is 2, so the point
// (100, 200) becomes (200, 1920 - 400) = (200, 1520).
glm::vec2 SdlPlatform::FromWindow(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Win(window), &ww, &wh);
  glm::vec2 drawable(DrawableSize());
  // The lower bound of 1 keeps a window reported as zero wide or high from dividing by zero.
  glm::vec2 scale = drawable / glm::vec2(std::max(ww, 1), std::max(wh, 1));
  return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

// SDL gives touches as fractions of the window, so no window size is needed: (0.25, 0.25) on
// 1080x1920 pixels becomes (270, 1440).
glm::vec2 SdlPlatform::FromTouch(float x, float y) const {
  glm::vec2 drawable(DrawableSize());
  return {x * drawable.x, (1.0f - y) * drawable.y};
}

void SdlPlatform::Present() {
  if (!window) return;
  SDL_GL_SwapWindow(Win(window));
  // An offscreen window's swap neither shows nor waits for anything: without a finish the
  // driver queues frame after frame of drawing, memory grows by the second and a frame's time
  // says nothing of its cost.
  if (!swapPaces)
    if (RenderDevice* device = Renderer::Current().Device()) device->WaitIdle();
}

// Only a change is passed on: minimising a window can bring both a minimised and a focus lost
// event, and the engine hears of one pause.
void SdlPlatform::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  Engine::Get().NotifyPause(value);
}

// Restarts the clock, so that the first frame's time leaves out whatever was loaded since the
// platform was constructed.
void SdlPlatform::BeginRun() { lastFrame = std::chrono::steady_clock::now(); }

std::optional<InputFrame> SdlPlatform::PollInput() {
  // An offscreen window has no devices, and its events are none of the run's business.
  if (settings.offscreen) return std::nullopt;
  // Cleared before the events are read, so one press of F12 lasts until this frame's EndFrame and
  // is not saved again in the next.
  screenshotRequested = false;
  input.BeginFrame(glm::vec2(DrawableSize()));
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(&event);
  return input.Frame();
}

// Measured from the previous call, so it belongs once in each frame: a second call would return
// almost nothing and shorten the next frame's time by what the first had taken.
double SdlPlatform::FrameSeconds() {
  if (settings.offscreen || settings.fixedFrameTime) return settings.frameSeconds;
  auto now = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(now - lastFrame).count();
  lastFrame = now;
  return seconds;
}

void SdlPlatform::EndFrame() {
  if (settings.offscreen) return;
  // The picture is taken before the swap, since the back buffer's contents are undefined after it.
  if (screenshotRequested) Renderer::Current().SaveScreenshot(KeyScreenshotFile());
  Present();
}

// Draws a frame of its own first, so the picture does not depend on one having been drawn before.
bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
  Renderer::Current().DrawFrame();
  return Renderer::Current().SaveScreenshot(file);
}

std::filesystem::path SdlPlatform::KeyScreenshotFile() const {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return settings.screenshotFolder / ("towline-" + std::string(stamp) + ".png");
}

void SdlPlatform::HandleEvent(const void* raw) {
  const auto& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT: Engine::Get().RequestQuit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
      break;
    // Touches also arrive as mouse events; those copies are left out.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.MouseMoved(FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: input.FingerDown(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: input.FingerMoved(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERUP: input.FingerUp(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y)); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats are dropped, so a held key counts as one press; repeated characters still arrive
      // through SDL_TEXTINPUT. F12 is passed on as a key as well as asking for the screenshot.
      if (auto key = FromSdl(e.key.keysym.sym); key && !e.key.repeat) {
        input.Key(*key, e.type == SDL_KEYDOWN);
        if (*key == KeyCode::F12 && e.type == SDL_KEYDOWN) screenshotRequested = true;
      }
      break;
    case SDL_TEXTINPUT: input.Typed(e.text.text); break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index, as SDL_GameControllerOpen expects. Controllers
      // already plugged in at the start are announced this way too.
      if (auto* pad = SDL_GameControllerOpen(e.cdevice.which)) gamepads.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here which is an instance id and not an index, so instead of looking up the lost
      // controller the code closes them all and opens again those still connected.
      for (void* pad : gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
      gamepads.clear();
      // A button held on a controller that is gone may never send its release, so input is told
      // that the controllers went.
      input.GamepadsLost();
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
          if (auto* pad = SDL_GameControllerOpen(i)) gamepads.push_back(pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    // Which button it was is not passed on, only whether it went down or up, so all of them act
    // alike.
    case SDL_CONTROLLERBUTTONUP: input.GamepadButton(e.type == SDL_CONTROLLERBUTTONDOWN); break;
    default: break;
  }
}

}  // namespace engine
