/*
 * Edits one line of UTF-8 text and mirrors it into the label and the placeholder. ReadKeyboard
 * feeds typed characters and Backspace into the text, and an edit that alters it ends in Changed,
 * which refreshes the label before raising the event. Focus is asked for and given up through the
 * EventSystem, which answers through SetFocused; losing it raises onEndEdit. The selection is all
 * or nothing, held in `selectAll`.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr double BLINK_PERIOD = 1.0;  // seconds of real time, caret shown the first half

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountCharacters(const std::string& s) {
  int n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

}  // namespace

std::string InputField::CutToLimit(std::string value) const {
  if (characterLimit <= 0) return value;
  int n = 0;
  // Only lead bytes are counted, so a cut never splits a character: with a limit of 2, "aéb" stops
  // at byte 3 and gives "aé".
  for (size_t i = 0; i < value.size(); ++i)
    if (!IsContinuation(value[i]) && n++ == characterLimit) return value.substr(0, i);
  return value;
}

void InputField::SetText(std::string value) {
  text = CutToLimit(std::move(value));
  RefreshLabel();
}

void InputField::SetCharacterLimit(int value) {
  characterLimit = std::max(0, value);
  text = CutToLimit(text);
  RefreshLabel();
}

void InputField::SetTextComponent(Ref<Text> label) {
  textComponent = std::move(label);
  RefreshLabel();
}

void InputField::SetPlaceholder(Ref<Graphic> graphic) {
  placeholder = std::move(graphic);
  RefreshLabel();
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  EventSystem::Current().Focus(*this);
}

void InputField::DeactivateInputField() {
  if (focused) EventSystem::Current().Unfocus(*this);
}

void InputField::SetFocused(bool value) {
  if (value == focused) return;
  // Set before the event, so a listener that calls DeactivateInputField finds the field unfocused
  // and does not end the edit twice.
  focused = value;
  selectAll = value;
  RefreshLabel();
  if (!value) {
    std::string ended = text;
    onEndEdit.InvokeFrom(*this, "onEndEdit", ended);
  }
}

void InputField::TypeCharacters(const std::string& utf8) {
  // Built apart from `text`, so control characters alone leave the text and the selection as they
  // were. A selected text counts as replaced already, so the limit is counted from zero.
  std::string next = selectAll ? std::string() : text;
  int count = CountCharacters(next);
  bool typed = false;
  for (char32_t cp : TextLayout::Decode(utf8)) {
    if (IsControl(cp)) continue;
    if (characterLimit > 0 && count >= characterLimit) break;
    Encode(cp, next);
    ++count;
    typed = true;
  }
  if (!typed) return;
  selectAll = false;
  // Typing "a" over a selected "a" only drops the highlight and raises no event.
  if (next == text) {
    RefreshLabel();
    return;
  }
  text = std::move(next);
  Changed();
}

void InputField::Backspace() {
  bool wasSelected = selectAll;
  selectAll = false;
  if (text.empty()) {
    RefreshLabel();
    return;
  }
  if (wasSelected) {
    text.clear();
  } else {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    // The loop stops at the lead byte, which goes last: é (C3 A9) loses A9, then C3.
    if (!text.empty()) text.pop_back();
  }
  Changed();
}

void InputField::Changed() {
  RefreshLabel();
  std::string changed = text;
  onValueChanged.InvokeFrom(*this, "onValueChanged", changed);
}

void InputField::RefreshLabel() {
  if (auto label = textComponent.GetIfAlive()) {
    label->SetText(text);
    bool blinkOn = std::fmod(Time::RealTime(), BLINK_PERIOD) < BLINK_PERIOD * 0.5;
    label->SetCaret(focused && blinkOn, focused && selectAll && !text.empty());
  }
  if (auto shown = placeholder.GetIfAlive()) shown->SetEnabled(text.empty());
}

void InputField::ReadKeyboard() {
  // Typed characters are applied before Return is looked at, so those of the same frame are in the
  // text that ends the edit.
  if (const auto& typed = Input::InputString(); !typed.empty()) TypeCharacters(typed);
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    return;
  }
  // Needed without input too, as the caret's blink is worked out in the refresh.
  RefreshLabel();
}

void InputField::OnPointerDown(glm::vec2) {
  if (!focused) {
    ActivateInputField();
    return;
  }
  selectAll = false;
  RefreshLabel();
}

void InputField::OnEnable() {
  focused = false;
  selectAll = false;
  Selectable::OnEnable();
  RefreshLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (!focused) return;
  // The event system has to let go of the field as well; without a UiSystem the edit is ended here
  // directly.
  if (auto* ui = Engine::Get().FindSystem<UiSystem>())
    ui->Events().Unfocus(*this);
  else
    SetFocused(false);
}

}  // namespace engine
