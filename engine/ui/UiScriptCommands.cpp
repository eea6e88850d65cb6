/*
 * Carries out scripted clicks and typing on interface objects and lists their texts. Each command
 * gathers the objects of all loaded scenes afresh, keeps the matching elements and acts only if
 * exactly one is usable. A failure comes back as a message, and an empty string means success.
 * Install hooks these functions into the core's handlers, and Uninstall clears them.
 */
#include "engine/ui/UiScriptCommands.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/core/UiScripting.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Depth first, parent before children. Inactive objects are collected too, which lets FindUsable
// tell an inactive element from a missing one.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.GetTransform().Children())
    if (child->IsAlive()) Collect(child->GetGameObject(), out);
}

// Loaded scenes in load order, then the objects kept across loads: the dump's order.
std::vector<GameObject*> AllObjects() {
  std::vector<Scene*> scenes;
  for (int i = 0; i < SceneManager::SceneCount(); ++i) scenes.push_back(&SceneManager::GetSceneAt(i));
  scenes.push_back(&SceneManager::Current().PersistentScene());
  std::vector<GameObject*> all;
  for (Scene* scene : scenes)
    for (GameObject* root : scene->RootObjects())
      if (root->IsAlive()) Collect(*root, all);
  return all;
}

// An object adds one entry for each T it holds, so two on the same object count as two matches.
template <class T>
std::vector<Ref<T>> AtPath(const std::string& path) {
  std::vector<Ref<T>> found;
  for (GameObject* object : AllObjects())
    if (StateDump::PathMatches(*object, path))
      for (auto& c : object->GetComponents<T>()) found.push_back(c);
  return found;
}

// The one usable element at PATH, or the reason there is none.
template <class T>
std::string FindUsable(const std::string& path, const char* kind, Ref<T>& usable) {
  auto all = AtPath<T>(path);
  std::vector<Ref<T>> candidates;
  for (auto& c : all)
    if (c->IsActiveAndEnabled() && c->IsInteractable()) candidates.push_back(c);
  // Unusable matches do not count: with two buttons at a path and one of them inactive, the other
  // is taken without complaint.
  if (candidates.size() == 1) {
    usable = candidates.front();
    return "";
  }
  if (candidates.size() > 1) {
    std::string names;
    for (auto& c : candidates) names += (names.empty() ? "" : ", ") + c->GetGameObject().Path();
    return std::string("several ") + kind + "s match '" + path + "': " + names;
  }
  if (all.empty()) return std::string("no ") + kind + " '" + path + "'";
  // Each match is unusable here, and only the first in dump order is named. Being inactive is
  // reported ahead of not being interactable.
  auto& first = all.front();
  return std::string(kind) + " '" + first->GetGameObject().Path() + "' is " +
         (first->IsActiveAndEnabled() ? "not interactable" : "not active");
}

}  // namespace

void UiScriptCommands::Install() {
  UiScripting::ClickHandler() = &UiScriptCommands::Click;
  UiScripting::TypeHandler() = &UiScriptCommands::Type;
  StateDump::SetTexts(&UiScriptCommands::Texts);
}

void UiScriptCommands::Uninstall() {
  UiScripting::ClickHandler() = nullptr;
  UiScripting::TypeHandler() = nullptr;
  StateDump::SetTexts(nullptr);
}

std::string UiScriptCommands::Click(const std::string& path) {
  Ref<Button> button;
  if (auto error = FindUsable(path, "button", button); !error.empty()) return error;
  button->Click();
  return "";
}

std::string UiScriptCommands::Type(const std::string& path, const std::string& text) {
  Ref<InputField> field;
  if (auto error = FindUsable(path, "input field", field); !error.empty()) return error;
  // The characters go in between activation and deactivation, so no edit is left open for the next
  // command.
  field->ActivateInputField();
  field->TypeCharacters(text);
  field->DeactivateInputField();
  return "";
}

nlohmann::ordered_json UiScriptCommands::Texts() {
  auto texts = nlohmann::ordered_json::array();
  for (GameObject* object : AllObjects())
    for (auto& component : object->Components()) {
      // Only liveness is tested, so the texts of inactive objects are listed as well.
      if (!component->IsAlive()) continue;
      if (auto* label = dynamic_cast<Text*>(component.get()))
        texts.push_back({{"path", object->Path()}, {"text", label->GetText()}});
      else if (auto* field = dynamic_cast<InputField*>(component.get()))
        texts.push_back({{"path", object->Path()}, {"text", field->GetText()}});
    }
  return texts;
}

}  // namespace engine
