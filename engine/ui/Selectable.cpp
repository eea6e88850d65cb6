/*
 * Works out an element's selection state from its own flags and the canvas groups around it, and
 * shows it as a tint on one graphic. The setters and OnEnable end in ApplyTint, which asks
 * CurrentState for the state and TintedGraphic for the target. The search up the tree goes through
 * a TreeFinding, while the groups' own flags are read at each check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  interactable = value;
  ApplyTint();
}

const Selectable::Surroundings& Selectable::Surrounding() const {
  return surroundings.Get([this](Surroundings& found) {
    found.ownGraphic = GetGameObject().GetComponent<Graphic>().GetIfAlive();
    found.groups.clear();
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
      for (auto& c : t->GetGameObject().Components())
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsAlive()) found.groups.push_back(group);
  });
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (CanvasGroup* group : Surrounding().groups)
    if (group->Enabled() && !group->Interactable()) return false;
  return true;
}

Ref<Graphic> Selectable::TargetGraphic() const { return Ref<Graphic>(TintedGraphic()); }

Graphic* Selectable::TintedGraphic() const {
  if (Graphic* chosen = targetGraphic.GetIfAlive()) return chosen;
  return Surrounding().ownGraphic;
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
  // A tint stays on a graphic until it is replaced, so the old one goes back to white, which
  // multiplies to no change, while targetGraphic still leads to it.
  if (Graphic* old = TintedGraphic()) old->SetTint(glm::vec4(1.0f));
  targetGraphic = std::move(graphic);
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& value) {
  colors = value;
  ApplyTint();
}

SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press held while the pointer is off the element matches neither this test nor the next and
  // shows as Normal.
  if (pointerDown && pointerInside) return SelectionState::Pressed;
  if (pointerInside && !pointerDown) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTint() {
  Graphic* graphic = TintedGraphic();
  if (!graphic) return;
  switch (CurrentState()) {
    case SelectionState::Normal: graphic->SetTint(colors.Normal); break;
    case SelectionState::Highlighted: graphic->SetTint(colors.Highlighted); break;
    case SelectionState::Pressed: graphic->SetTint(colors.Pressed); break;
    case SelectionState::Disabled: graphic->SetTint(colors.Disabled); break;
  }
}

void Selectable::OnEnable() {
  UiSystem::Current().Register(*this);
  ApplyTint();
}

void Selectable::OnDisable() {
  // Cleared so that the element does not come back pressed or highlighted when it is enabled
  // again.
  pointerDown = false;
  pointerInside = false;
  if (auto* ui = Engine::Get().FindSystem<UiSystem>()) ui->Unregister(*this);
  if (Graphic* graphic = TintedGraphic()) graphic->SetTint(glm::vec4(1.0f));
}

}  // namespace engine
