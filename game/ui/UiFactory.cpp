/*
 * Builds interface objects in steps: a rectangle is created on the UI layer, then the image, text,
 * button or slider component is added to its object and set up. Buttons and bars are composed from
 * the same simpler calls, so a change in Place, AddImage or MakeText reaches them too. Nothing is
 * kept between calls; the parent passed in decides where a new object hangs.
 */
#include "game/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using engine::Ref;

namespace {

// Hands back the rectangle it was given, so that it can wrap the creating call. MakeCanvas, Group
// and Place go through it, which also covers nested parts such as a button's label.
Ref<RectTransform> OnUiLayer(Ref<RectTransform> rect) {
  rect->GetGameObject().SetLayer(engine::Layers::UI);
  return rect;
}

}  // namespace

Ref<engine::Canvas> UiFactory::MakeCanvas(const std::string& name, int sortOrder) {
  auto rect = OnUiLayer(RectTransform::Create(name));
  auto canvas = rect->GetGameObject().AddComponent<engine::Canvas>();
  canvas->SetSortOrder(sortOrder);
  return canvas;
}

Ref<RectTransform> UiFactory::Group(const std::string& name, engine::Transform& parent) {
  auto rect = OnUiLayer(RectTransform::Create(name, &parent));
  rect->FillParent();
  return rect;
}

Ref<RectTransform> UiFactory::Place(const std::string& name, engine::Transform& parent, const Placement& at) {
  auto rect = OnUiLayer(RectTransform::Create(name, &parent));
  rect->Place(at.Anchor, at.Size);
  rect->SetAnchoredPosition(at.Offset);
  return rect;
}

void UiFactory::SpanWidth(RectTransform& rect, float left, float right) {
  // With the horizontal anchors on the parent's two edges, the size delta counts from the parent's
  // width, so a negative one insets the element. The vertical anchors, pivot and size are passed
  // through unchanged.
  rect.SetAnchors({0.0f, rect.AnchorMin().y}, {1.0f, rect.AnchorMax().y});
  rect.SetPivot({0.5f, rect.Pivot().y});
  glm::vec2 at = rect.AnchoredPosition();
  rect.SetSizeDelta({-(left + right), rect.SizeDelta().y});
  // With the pivot in the middle, unequal margins shift the element by half their difference:
  // margins of 40 and 20 in a parent 1080 wide give a delta of -60 and a shift of 10, so it covers
  // 40 to 1060.
  rect.SetAnchoredPosition({(left - right) * 0.5f, at.y});
}

Ref<engine::Image> UiFactory::AddImage(RectTransform& rect, glm::vec4 color, engine::ImageShape shape,
                                       bool blocksPresses) {
  auto image = rect.GetGameObject().AddComponent<engine::Image>();
  image->SetShape(shape);
  image->SetColor(color);
  image->SetRaycastTarget(blocksPresses);
  // Plain and rounded rectangles may stretch to any proportions; other shapes, such as a circle,
  // keep theirs in a rectangle that isn't square.
  if (shape != engine::ImageShape::Plain && shape != engine::ImageShape::RoundedRect) image->SetPreserveAspect(true);
  return image;
}

Ref<engine::Image> UiFactory::MakeImage(const std::string& name, engine::Transform& parent, const Placement& at,
                                        glm::vec4 color, engine::ImageShape shape) {
  return AddImage(*Place(name, parent, at), color, shape);
}

Ref<engine::Text> UiFactory::MakeText(const std::string& name, engine::Transform& parent, const Placement& at,
                                      const std::string& text, float fontSize, glm::vec4 color, bool bold) {
  auto rect = Place(name, parent, at);
  auto label = rect->GetGameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetBold(bold);
  // Keeps a label from taking the press meant for the button image behind it.
  label->SetRaycastTarget(false);
  return label;
}

Ref<engine::Button> UiFactory::MakeButton(const std::string& name, engine::Transform& parent, const Placement& at,
                                          glm::vec4 color, const std::string& label, float fontSize,
                                          glm::vec4 labelColor) {
  auto rect = Place(name, parent, at);
  auto image = AddImage(*rect, color, engine::ImageShape::RoundedRect, true);
  image->SetCornerRadius(at.Size.y * 0.3f);
  auto button = rect->GetGameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // The label's box leaves 16 units free at each side and 8 above and below, so the button must be
  // larger than 32 × 16.
  MakeText("Text", rect->GetTransform(), {.Anchor = CENTER, .Size = at.Size - glm::vec2(32.0f, 16.0f)}, label, fontSize,
           labelColor);
  return button;
}

Ref<engine::Slider> UiFactory::MakeBar(const std::string& name, engine::Transform& parent, const Placement& at,
                                       glm::vec4 fill) {
  auto rect = Place(name, parent, at);
  auto track = AddImage(*rect, TRACK);
  // Half the height as radius rounds the ends fully; the fill uses the same radius to match its
  // track.
  track->SetCornerRadius(at.Size.y * 0.5f);
  auto fillRect = Group("Fill", rect->GetTransform());
  AddImage(*fillRect, fill)->SetCornerRadius(at.Size.y * 0.5f);
  auto slider = rect->GetGameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(fillRect);
  return slider;
}

engine::Ref<engine::GameObject> UiFactory::ObjectOf(engine::Component& part) {
  return engine::Ref<engine::GameObject>(part.GetGameObject());
}

}  // namespace game
