/*
 * Answers game code's questions from the one InputFrame held by the engine's Input instance. The
 * readers change nothing, so their answers agree with each other until Feed swaps in the next
 * frame; the multi-touch switch is separate and outlasts the frames.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/List.h"

namespace engine {

Input& Input::Current() { return Engine::Get().GetInput(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().current.pointerWentDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().current.pointerWentUp; }
bool Input::GetMouseButton(int button) { return button == 0 && Current().current.pointerHeld; }
glm::vec2 Input::MousePosition() { return Current().current.pointerPosition; }

int Input::TouchCount() {
  auto& self = Current();
  int count = static_cast<int>(self.current.touches.size());
  // GetTouch checks its index against this count, so with multi-touch off a second finger can be
  // neither counted nor fetched.
  return self.multiTouch ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount())
    throw IndexError("touch " + std::to_string(index) + " of " + std::to_string(TouchCount()));
  return Current().current.touches[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) { return Current().current.keysWentDown.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return Current().current.keysWentUp.contains(key); }
bool Input::GetKey(KeyCode key) { return Current().current.keysHeld.contains(key); }

float Input::GetAxis(const std::string& name) {
  // Opposite directions cancel: A with D gives 0, while A with the left arrow still gives -1, not
  // -2.
  auto axis = [](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0.0f;
    if (GetKey(neg1) || GetKey(neg2)) v -= 1.0f;
    if (GetKey(pos1) || GetKey(pos2)) v += 1.0f;
    return v;
  };
  if (name == "Horizontal") return axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
  if (name == "Vertical") return axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
  return 0.0f;
}

// The reference is to the current frame's text, which the next Feed replaces, so copy it to keep
// it.
const std::string& Input::InputString() { return Current().current.text; }
bool Input::MultiTouchEnabled() { return Current().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { Current().multiTouch = enabled; }
glm::vec2 Input::ScreenSize() { return Current().current.screenSize; }

}  // namespace engine
