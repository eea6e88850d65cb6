/*
 * Gives each graphic a serial number of its own and makes sure its object has a rect transform
 * once it awakes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {

namespace {
uint64_t NextSerial() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Graphic::Graphic() : serial(NextSerial()) { AddKindMarks(UiKind::GRAPHIC); }

// The copy takes a fresh serial; its tint and version are not copied and start at their defaults.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other), color(other.color), raycastTarget(other.raycastTarget), serial(NextSerial()) {}

void Graphic::SetColor(glm::vec4 value) { color = value; }

RectTransform& Graphic::GetRectTransform() {
  if (auto rect = GetGameObject().GetComponent<RectTransform>()) return *rect;
  return *GetGameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { GetRectTransform(); }

}  // namespace engine
