/*
 * Turns the laid-out elements into a draw list, rebuilding when a signature of nodes, screen size
 * and atlas generation differs from the last finished build. Enabling registers the canvas with
 * UiSystem, which supplies the shared atlas and the root canvases. A nested or inactive canvas
 * returns an empty list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
  // On the default reference, a 1080 × 2400 screen gives min(1, 1.25) = 1. Raising each reference
  // side to at least 1 avoids division by zero.
  glm::vec2 ratio = Input::ScreenSize() / glm::max(referenceResolution, glm::vec2(1.0f));
  return std::min(ratio.x, ratio.y);
}

bool Canvas::IsRootCanvas() const {
  return !nested.Get([this](bool& found) {
    found = false;
    for (Transform* t = GetTransform().Parent(); t && !found; t = t->Parent())
      found = static_cast<bool>(t->GetGameObject().GetComponent<Canvas>());
  });
}

void Canvas::Awake() {
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Current().Register(*this); }

void Canvas::OnDisable() {
  if (auto* ui = Engine::Get().FindSystem<UiSystem>()) ui->Unregister(*this);
}

const UiDrawList& Canvas::GetDrawList() {
  auto& ui = UiSystem::Current();
  if (!IsRootCanvas() || !IsActiveAndEnabled()) {
    drawList = {};
    // Forgetting the signature makes the list build again once the canvas is an active root.
    builtSignature = 0;
    return drawList;
  }
  ui.RefreshTints();
  glm::vec2 screen = Input::ScreenSize();
  // A build that fills the atlas resets it, which moves every glyph: build once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto& nodes = Layout();
    uint64_t generation = ui.Atlas().Generation();
    uint64_t signature = CanvasRenderer::Signature(nodes, screen, generation);
    if (signature == builtSignature) break;
    CanvasRenderer::Build(nodes, screen, ui, drawList);
    // A generation that moved during the build leaves the signature unrecorded, so the second pass
    // or the next call tries again.
    if (ui.Atlas().Generation() == generation) {
      builtSignature = signature;
      break;
    }
  }
  return drawList;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Current().LayOutAll(); }

std::vector<Ref<Canvas>> Canvas::ActiveCanvases() {
  auto* ui = Engine::Exists() ? Engine::Get().FindSystem<UiSystem>() : nullptr;
  return ui ? ui->RootCanvases() : std::vector<Ref<Canvas>>{};
}

const UiAtlas& Canvas::Atlas() { return UiSystem::Current().Atlas().Data(); }

}  // namespace engine
