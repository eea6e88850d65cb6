// Base of the elements a player uses (buttons, sliders, input fields): an interactable flag,
// the graphic that shows its state, and the colours of the states.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TreeFinding.h"

namespace engine {

class CanvasGroup;
class Graphic;

// Multiplied into the target graphic's own colour.
struct ColorBlock {
  glm::vec4 Normal{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 Pressed{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Interactable, and no enclosing canvas group forbids it.
  bool IsInteractable() const;
  // The graphic on this object unless another was set.
  Ref<Graphic> TargetGraphic() const;
  void SetTargetGraphic(Ref<Graphic> graphic);
  const ColorBlock& Colors() const { return colors; }
  void SetColors(const ColorBlock& value);
  SelectionState CurrentState() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class EventSystem;
  friend class UiSystem;
  // Pointer events from the event system; positions in screen pixels, origin bottom-left.
  virtual void OnPointerDown(glm::vec2 /*position*/) {}
  virtual void OnDrag(glm::vec2 /*position*/) {}
  virtual void OnPointerClick() {}
  // Whether a drag that starts on this element should move it rather than a scroll view.
  virtual bool TakesDrag() const { return false; }
  // Puts the state colour on the target graphic.
  void ApplyTint();

 private:
  // The graphic on its object and the canvas groups at and above it.
  struct Surroundings {
    Graphic* ownGraphic = nullptr;
    std::vector<CanvasGroup*> groups;
  };
  const Surroundings& Surrounding() const;
  Graphic* TintedGraphic() const;

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  bool pointerInside = false;  // the pointer is over the element
  bool pointerDown = false;    // the element took the pointer's press, not yet released
  mutable TreeFinding<Surroundings> surroundings;
};

}  // namespace engine
