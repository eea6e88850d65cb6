/*
 * Stacks the active children of a group downwards from its top edge. A first walk measures each
 * child and the total, then the group is resized to that total if asked, and a second walk writes
 * anchors, sizes and positions. Child heights come from the group's height before the resize.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void VerticalLayoutGroup::SetPadding(float left, float right, float top, float bottom) {
  LayoutClock::Set(padLeft, left);
  LayoutClock::Set(padRight, right);
  LayoutClock::Set(padTop, top);
  LayoutClock::Set(padBottom, bottom);
}

void VerticalLayoutGroup::ApplyLayout() { ApplyLayout(RectTransform::FrameOf(GetTransform().Parent())); }

void VerticalLayoutGroup::ApplyLayout(const RectTransform::Frame& parent) {
  auto own = GetGameObject().GetComponent<RectTransform>().GetIfAlive();
  if (!own) return;
  glm::vec2 parentUnits = parent.rect.Size() / glm::max(parent.childScale, glm::vec2(1e-6f));
  float ownHeight = (own->AnchorMax().y - own->AnchorMin().y) * parentUnits.y + own->SizeDelta().y;

  // Children keep their heights and hang from the top edge.
  std::vector<std::pair<RectTransform*, float>> children;
  float total = padTop + padBottom;
  for (Transform* t : GetTransform().Children()) {
    if (!t->IsAlive() || !t->GetGameObject().ActiveSelf()) continue;
    auto rect = t->GetGameObject().GetComponent<RectTransform>().GetIfAlive();
    if (!rect) continue;
    // The anchor span counts only until the first layout: the loop below sets both y anchors to 1
    // and stores the height as the size, so later passes read the same height.
    float height = (rect->AnchorMax().y - rect->AnchorMin().y) * ownHeight + rect->SizeDelta().y;
    total += height + (children.empty() ? 0.0f : spacing);
    children.emplace_back(rect, height);
  }
  if (fitHeight) {
    glm::vec2 size = own->SizeDelta();
    // Height is anchor span plus size delta, so the span is taken off to make the result equal the
    // total.
    own->SetSizeDelta({size.x, total - (own->AnchorMax().y - own->AnchorMin().y) * parentUnits.y});
  }
  float cursor = padTop;
  for (auto& [rect, height] : children) {
    glm::vec2 min = rect->AnchorMin(), max = rect->AnchorMax(), size = rect->SizeDelta();
    glm::vec2 position = rect->AnchoredPosition();
    min.y = max.y = 1.0f;
    size.y = height;
    // With top padding 10, height 40, spacing 5 and pivot 0.5, the first child sits at -30 and an
    // equal second, from cursor 55, at -75.
    position.y = -(cursor + height * (1.0f - rect->Pivot().y));
    if (controlChildWidth) {
      min.x = 0.0f;
      max.x = 1.0f;
      size.x = -(padLeft + padRight);
      // Padding of 10 left and 30 right at pivot 0.5 gives -10, which puts the child's left edge
      // 10 inside the group's.
      position.x = padLeft - (padLeft + padRight) * rect->Pivot().x;
    }
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    cursor += height + spacing;
  }
}

}  // namespace engine
