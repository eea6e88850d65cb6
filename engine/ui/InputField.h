// A single-line text input. A click focuses it and selects its text (typing replaces it);
// while focused it takes the frame's typed characters and Backspace; Enter, a press
// elsewhere, or the field becoming inactive or non-interactable ends the edit.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable {
 public:
  const std::string& GetText() const { return text; }
  // Cut to the character limit; raises no event.
  void SetText(std::string value);
  // In characters (code points); 0 = no limit.
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int value);

  // The label that shows the text.
  Ref<Text> TextComponent() const { return textComponent; }
  void SetTextComponent(Ref<Text> label);
  // Shown while the text is empty.
  Ref<Graphic> Placeholder() const { return placeholder; }
  void SetPlaceholder(Ref<Graphic> graphic);

  // After each change the player makes, with the new text.
  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged; }
  // When an edit ends, with the text.
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit; }

  bool IsFocused() const { return focused; }
  // Focuses the field and selects its text, as a click does.
  void ActivateInputField();
  // Ends the edit (raising OnEndEdit) if the field is focused.
  void DeactivateInputField();
  // Applies typed characters as the keyboard would: replaces a selection, keeps the limit.
  void TypeCharacters(const std::string& utf8);
  // Removes the selection or the last character.
  void Backspace();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPointerDown(glm::vec2) override;

 private:
  friend class EventSystem;
  // Focus given or taken by the event system; losing it ends the edit.
  void SetFocused(bool value);
  void ReadKeyboard();
  void Changed();
  void RefreshLabel();
  std::string CutToLimit(std::string value) const;

  std::string text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  bool focused = false;
  bool selectAll = false;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
};

}  // namespace engine
