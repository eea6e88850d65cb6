/*
 * Runs the engine in an SDL window with an OpenGL 3.3 context and turns SDL events into one
 * InputFrame per poll. Open creates the window and context, then hands the renderer its device.
 * PollInput clears what lasts one frame, ages the touches, drains the event queue through
 * HandleEvent and returns a copy of the frame. Mouse, primary finger and gamepad buttons feed one
 * shared pointer, whose position is in drawable pixels with y pointing up.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {

namespace {

std::optional<KeyCode> FromSdl(SDL_Keycode key) {
  // The offsets rely on KeyCode listing letters, digits and function keys consecutively: SDLK_c
  // lands on A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    // Both Enter keys share one code, so releasing either clears Return from the held keys.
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
  for (void* pad : gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  // The context goes before its window, and the video subsystem after both.
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  if (window) SDL_DestroyWindow(Win(window));
  if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlPlatform::Open(const WindowSettings& settings) {
  // SDL picks its video driver during initialisation, so the hint must come first.
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Keeps SDL from installing its own SIGINT and SIGTERM handlers, which would turn those signals
  // into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error(std::string("No window can be opened: ") + SDL_GetError());
    return false;
  }
  // Context attributes only affect windows and contexts created after they are set.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                            settings.size.y, flags);
  if (window) context = SDL_GL_CreateContext(Win(window));
  if (!window || !context) {
    Log::Error(std::string("No OpenGL 3.3 window can be opened: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(Win(window), static_cast<SDL_GLContext>(context));
  // Tries adaptive vsync (-1) first and falls back to plain vsync where the driver refuses it.
  if (!settings.offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // The callback captures this object, so the platform must stay in place while the device is
  // attached.
  auto device = GlBackend::Create([this] { return DrawableSize(); });
  if (!device) return false;
  Renderer::Current().AttachDevice(std::move(device));
  frame.screenSize = glm::vec2(DrawableSize());
  frame.pointerPosition = frame.screenSize * 0.5f;  // where a gamepad presses before the mouse moves
  return true;
}

glm::ivec2 SdlPlatform::DrawableSize() const {
  int w = 0, h = 0;
  // Without a window the size is 0 by 0.
  if (window) SDL_GL_GetDrawableSize(Win(window), &w, &h);
  return {w, h};
}

// Converts window units with y down to drawable pixels with y up. With an 800 by 600 window and a
// 1600 by 1200 drawable, (100, 50) becomes (200, 1100).
glm::vec2 SdlPlatform::FromWindow(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Win(window), &ww, &wh);
  glm::vec2 drawable(DrawableSize());
  // A window size of zero counts as one here, which avoids a division by zero.
  glm::vec2 scale = drawable / glm::vec2(std::max(ww, 1), std::max(wh, 1));
  return {x * scale.x, drawable.y - y * scale.y};
}

void SdlPlatform::Present() {
  if (window) SDL_GL_SwapWindow(Win(window));
}

void SdlPlatform::SetPaused(bool value) {
  // Minimising can also take the focus away; the engine hears of the pause once.
  if (paused == value) return;
  paused = value;
  Engine::Get().NotifyPause(value);
}

// The caller reads wasHeld before it changes any button or finger. The edge flags add up until the
// next poll, so a press and release within one poll sets both and leaves pointerHeld false.
void SdlPlatform::UpdatePointer(bool wasHeld) {
  bool held = PointerHeld();
  if (held && !wasHeld) frame.pointerWentDown = true;
  if (!held && wasHeld) frame.pointerWentUp = true;
  frame.pointerHeld = held;
}

InputFrame SdlPlatform::PollInput() {
  // Only the per-frame parts are cleared; held keys, pointer state and position carry over.
  frame.pointerWentDown = frame.pointerWentUp = false;
  frame.keysWentDown.clear();
  frame.keysWentUp.clear();
  frame.text.clear();
  screenshotRequested = false;
  for (auto it = touches.begin(); it != touches.end();) {
    // An ended touch was reported in the previous frame, so it can go now.
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
      std::erase(fingerOrder, it->first);
      it = touches.erase(it);
    } else {
      // A finger that sends no event in this poll reads as stationary with no movement.
      it->second.phase = TouchPhase::Stationary;
      it->second.deltaPosition = glm::vec2(0.0f);
      ++it;
    }
  }
  // Finger ids count up while touches remain and restart at 0 once all are gone.
  if (touches.empty()) nextFingerId = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(&event);
  frame.touches.clear();
  // Touches are listed in landing order. Each id in fingerOrder needs an entry in touches, or at()
  // throws.
  for (long long id : fingerOrder) frame.touches.push_back(touches.at(id));
  frame.screenSize = glm::vec2(DrawableSize());
  return frame;
}

void SdlPlatform::HandleTouch(const void* raw) {
  const auto& e = *static_cast<const SDL_Event*>(raw);
  glm::vec2 size(DrawableSize());
  // SDL gives finger positions as fractions with y down: (0.25, 0.25) on 800 by 600 becomes (200,
  // 450).
  glm::vec2 position(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
  long long id = static_cast<long long>(e.tfinger.fingerId);
  bool wasHeld = PointerHeld();
  if (e.type == SDL_FINGERDOWN) {
    touches[id] = Touch{nextFingerId++, position, glm::vec2(0.0f), TouchPhase::Began};
    fingerOrder.push_back(id);
    // A finger takes the pointer only when no other finger has it and the mouse is up; -1 means
    // none.
    if (primaryFinger < 0 && !mouseHeld) primaryFinger = id;
  } else if (auto it = touches.find(id); it != touches.end()) {
    Touch& t = it->second;
    // Several motions in one poll add up: 3 and then 4 pixels report 7.
    t.deltaPosition += position - t.position;
    t.position = position;
    // Motion does not replace Began, so game code still sees the start of a touch that moves at
    // once.
    if (e.type == SDL_FINGERUP)
      t.phase = TouchPhase::Ended;
    else if (t.phase != TouchPhase::Began)
      t.phase = TouchPhase::Moved;
    if (e.type == SDL_FINGERUP && id == primaryFinger) primaryFinger = -1;
  }
  // When the primary finger lifts, primaryFinger is already -1, so the second test records where
  // the release happened.
  if (id == primaryFinger || (e.type == SDL_FINGERUP && !PointerHeld())) frame.pointerPosition = position;
  UpdatePointer(wasHeld);
}

void SdlPlatform::HandleEvent(const void* raw) {
  const auto& e = *static_cast<const SDL_Event*>(raw);
  bool wasHeld = PointerHeld();
  switch (e.type) {
    case SDL_QUIT: Engine::Get().RequestQuit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
      break;
    case SDL_MOUSEMOTION:
      // Skips the mouse motion SDL synthesises from touches, which HandleTouch already covers.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        frame.pointerPosition = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as fingers too; their mouse copies are left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      frame.pointerPosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
      UpdatePointer(wasHeld);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleTouch(raw); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise report a held key as newly pressed again and again.
      if (e.key.repeat) break;
      auto key = FromSdl(e.key.keysym.sym);
      if (!key) break;
      if (e.type == SDL_KEYDOWN) {
        frame.keysWentDown.insert(*key);
        frame.keysHeld.insert(*key);
        if (*key == KeyCode::F12) screenshotRequested = true;
      } else {
        // A key tapped within one poll appears in both the down and up sets but not among the held
        // keys.
        frame.keysWentUp.insert(*key);
        frame.keysHeld.erase(*key);
      }
      break;
    }
    // One poll can bring several text events, so they are appended in order.
    case SDL_TEXTINPUT: frame.text += e.text.text; break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, while on removal it is an instance id; hence the comparison
      // through the joystick below.
      if (auto* pad = SDL_GameControllerOpen(e.cdevice.which)) gamepads.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = gamepads.begin(); it != gamepads.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(*it))) == e.cdevice.which) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
          gamepads.erase(it);
          break;
        }
      // The removed pad may never send its releases, so the count restarts for all pads.
      gamepadButtons = 0;
      UpdatePointer(wasHeld);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // A count rather than a flag: with two buttons down, releasing one still leaves the pointer
      // held.
      ++gamepadButtons;
      UpdatePointer(wasHeld);
      break;
    case SDL_CONTROLLERBUTTONUP:
      // Releases of buttons pressed before a reset would otherwise take the count below zero.
      gamepadButtons = std::max(gamepadButtons - 1, 0);
      UpdatePointer(wasHeld);
      break;
    default: break;
  }
}

}  // namespace engine
