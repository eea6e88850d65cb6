// Base of everything an interface element draws (images, text): a colour, whether it takes
// pointer presses, and the triangles it adds to its canvas's draw list.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class UiMesh;

class Graphic : public Behaviour {
 public:
  Graphic();
  Graphic(const Graphic& other);

  glm::vec4 Color() const { return color; }
  void SetColor(glm::vec4 value);
  // Whether the graphic takes pointer presses and counts for the pointer-over-UI query.
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // Its object's rect transform, added when missing.
  RectTransform& GetRectTransform();

  void Awake() override;

 protected:
  friend class CanvasRenderer;
  friend class Selectable;

  // Adds the triangles for `rect` (screen pixels) drawn in `color` (tint and group alpha
  // applied); `pixelsPerUnit` converts reference units (radii, font sizes) to pixels.
  virtual void Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) = 0;
  // Something that changes the triangles, other than rect and colour, changed.
  void MarkChanged() { ++version; }
  uint64_t Version() const { return version; }
  // Unique to this graphic for the run, unlike its address.
  uint64_t Serial() const { return serial; }
  // Set by the selectable that uses this graphic for its state colours.
  void SetTint(glm::vec4 value) { tint = value; }
  glm::vec4 Tint() const { return tint; }

 private:
  glm::vec4 color{1.0f};
  glm::vec4 tint{1.0f};
  bool raycastTarget = true;
  uint64_t version = 0;
  uint64_t serial;
};

}  // namespace engine
