#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The screen as the frame above every canvas; `scale` for elements outside any canvas.
RectTransform::Frame ScreenFrame(float scale) {
  return {UiRect{{0.0f, 0.0f}, Input::ScreenSize()}, glm::vec2(scale)};
}

float DefaultScale() {
  glm::vec2 ratio = Input::ScreenSize() / Canvas::REFERENCE_RESOLUTION;
  return std::min(ratio.x, ratio.y);
}

}  // namespace

Ref<RectTransform> RectTransform::Create(const std::string& name, Transform* parent) {
  auto object = GameObject::Create(name);
  if (parent) object->GetTransform().SetParent(parent, false);
  return object->AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(GetTransform().LocalPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  auto& t = GetTransform();
  t.SetLocalPosition({value.x, value.y, t.LocalPosition().z});
}

void RectTransform::FillParent() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  sizeDelta = glm::vec2(0.0f);
  SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size) {
  SetAnchors(anchor, anchor);
  pivot = anchor;
  sizeDelta = size;
  SetAnchoredPosition(glm::vec2(0.0f));
}

RectTransform::Frame RectTransform::Compute(const Frame& parent) const {
  glm::vec2 anchorLow = parent.rect.Min + anchorMin * parent.rect.Size();
  glm::vec2 span = (anchorMax - anchorMin) * parent.rect.Size();
  glm::vec2 scale = glm::abs(glm::vec2(GetTransform().LocalScale()));
  glm::vec2 size = (span + sizeDelta * parent.childScale) * scale;
  glm::vec2 pivotAt = anchorLow + span * pivot + AnchoredPosition() * parent.childScale;
  UiRect rect{pivotAt - size * pivot, pivotAt - size * pivot + size};
  return {UiRect{glm::min(rect.Min, rect.Max), glm::max(rect.Min, rect.Max)}, parent.childScale * scale};
}

RectTransform::Frame RectTransform::FrameOf(const Transform* object) {
  std::vector<const Transform*> chain;  // from `object` up to the outermost canvas or root
  size_t canvasAt = std::string::npos;
  for (const Transform* t = object; t; t = t->Parent()) {
    chain.push_back(t);
    if (t->GetGameObject().GetComponent<Canvas>()) canvasAt = chain.size() - 1;
  }
  if (canvasAt == std::string::npos) {
    Frame frame = ScreenFrame(DefaultScale());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (auto rt = (*it)->GetGameObject().GetComponent<RectTransform>()) frame = rt->Compute(frame);
    return frame;
  }
  Frame frame = ScreenFrame(chain[canvasAt]->GetGameObject().GetComponent<Canvas>()->ScaleFactor());
  for (size_t i = canvasAt; i-- > 0;)
    if (auto rt = chain[i]->GetGameObject().GetComponent<RectTransform>()) frame = rt->Compute(frame);
  return frame;
}

UiRect RectTransform::ScreenRect() const { return FrameOf(&GetTransform()).rect; }

glm::vec2 RectTransform::Size() const {
  constexpr glm::vec2 TINY{1e-6f};
  if (auto canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas == GetCanvas()) {
    Frame own = FrameOf(&GetTransform());
    return own.rect.Size() / glm::max(own.childScale, TINY);
  }
  Frame parent = FrameOf(GetTransform().Parent());
  return (anchorMax - anchorMin) * parent.rect.Size() / glm::max(parent.childScale, TINY) + sizeDelta;
}

glm::vec2 RectTransform::PixelsPerParentUnit() const { return FrameOf(GetTransform().Parent()).childScale; }

glm::vec2 RectTransform::PixelsPerUnit() const { return FrameOf(&GetTransform()).childScale; }

Ref<Canvas> RectTransform::GetCanvas() const {
  Ref<Canvas> found;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
