// The single-line input field: focus on click, typing, Backspace, the character limit and
// the end of an edit.
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Drives an InputField through the fixture's simulated input and checks its text, its focus and
// the two events it raises. The constructor puts the field on an image, hangs a label and a
// placeholder below it, and records the events' arguments in `ended` and `changes`. A test
// normally taps the field first, because typing reaches it only while it has focus, then feeds
// text or keys through nextInput, one frame per helper call, and compares the recorded lists.
class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    auto image = ImageAt("Field", {0.0f, 0.0f}, {600.0f, 100.0f});
    field = image->GetGameObject().AddComponent<InputField>();
    label = Element("Text", {0.0f, 0.0f}, {560.0f, 80.0f}, &image->GetTransform())->GetGameObject().AddComponent<Text>();
    hint = Element("Placeholder", {0.0f, 0.0f}, {560.0f, 80.0f}, &image->GetTransform())->GetGameObject().AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->OnEndEdit().Add([this](const std::string& text) { ended.push_back(text); });
    field->OnValueChanged().Add([this](const std::string& text) { changes.push_back(text); });
  }

  void Type(const std::string& text) {
    nextInput.text = text;
    Step();
  }
  void Key(KeyCode key) {
    // The key counts as both newly pressed and held, as in the first frame of a real key press.
    nextInput.keysWentDown = {key};
    nextInput.keysHeld = {key};
    Step();
  }

  static glm::vec2 On() { return Pixel({0.0f, 0.0f}); }
  // Pixel (270, 780), well above the field, whose top edge is at 480 + 25 = 505.
  static glm::vec2 Off() { return Pixel({0.0f, 600.0f}); }

  Ref<InputField> field;
  Ref<Text> label, hint;
  std::vector<std::string> ended, changes;
};

TEST_F(InputFieldTest, AClickFocusesAndTypingGoesInUntilEnter) {
  Type("ignored");  // not focused yet
  Tap(On());
  EXPECT_TRUE(field->IsFocused());
  Type("Ann");
  Type("a\tb");  // control characters are dropped
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "Anna");
  EXPECT_EQ(label->GetText(), "Anna");
  EXPECT_FALSE(hint->Enabled());
  EXPECT_TRUE(ended.empty());
  Key(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Anna"}));
  // One change is reported per frame of input, not per character: "Annab" arrives whole, without
  // its tab. Return and the typing done without focus add nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Annab", "Anna"}));
  Type("more");
  EXPECT_EQ(field->GetText(), "Anna");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Tap(On());
  Type("Bo");
  // The press alone must end the edit; no release follows.
  Press(Off());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
}

TEST_F(InputFieldTest, FocusingSelectsTheTextSoTypingReplacesIt) {
  field->SetText("old");
  Tap(On());
  Type("n");
  EXPECT_EQ(field->GetText(), "n");
  field->DeactivateInputField();
  Tap(On());
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(hint->Enabled());
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->SetCharacterLimit(4);
  Tap(On());
  // Five characters in seven bytes, since each é takes two. The limit of 4 drops only the "!" and
  // keeps six bytes; a limit on bytes would have cut the second é in half.
  Type("\xc3\xa9t\xc3\xa9s!");  // "étés!"
  EXPECT_EQ(field->GetText(), "\xc3\xa9t\xc3\xa9s");
  Key(KeyCode::Backspace);
  // The second Backspace has to remove both bytes of the é, or half a character would be left
  // behind.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "\xc3\xa9t");
  field->SetText("abcdefgh");
  EXPECT_EQ(field->GetText(), "abcd");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocusAndLosesItsFocus) {
  field->SetInteractable(false);
  Tap(On());
  EXPECT_FALSE(field->IsFocused());
  field->SetInteractable(true);
  Tap(On());
  Type("x");
  field->SetInteractable(false);
  // Here the loss of focus is checked after a frame has run; deactivating the object, tested
  // below, must end the edit at once.
  Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, DeactivatingTheObjectEndsTheEdit) {
  Tap(On());
  Type("y");
  field->GetGameObject().SetActive(false);
  EXPECT_EQ(ended, (std::vector<std::string>{"y"}));
  EXPECT_FALSE(EventSystem::Current().FocusedField());
}

}  // namespace
}  // namespace engine::testing
