/*
 * Keeps the lists of canvases and selectables and runs event handling, tinting and layout for the
 * interface. Registered objects are held through Refs and checked for liveness when the lists are
 * walked, so a dead entry is skipped until an Unregister of its kind sweeps it out. Root canvases
 * are sorted afresh on each request.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiScriptCommands.h"

namespace engine {

namespace {
// Nested layout groups settle in a second pass: the outer one stacks heights the inner ones set.
constexpr int FORCED_LAYOUT_PASSES = 2;
}  // namespace

UiSystem::UiSystem() : glyphs(std::make_unique<GlyphCache>()) { UiScriptCommands::Install(); }

UiSystem::~UiSystem() { UiScriptCommands::Uninstall(); }

UiSystem& UiSystem::Current() { return Engine::Get().GetSystem<UiSystem>(); }

void UiSystem::BeginFrame() { events.ProcessFrame(); }

TextureAtlas& UiSystem::Atlas() {
  if (!atlas) atlas = std::make_unique<TextureAtlas>();
  return *atlas;
}

void UiSystem::Register(Canvas& canvas) {
  // A repeated registration is ignored and the canvas keeps its first place, which decides between
  // equal sort orders.
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

// Copies into a list of its own, so a later RootCanvasesNow call that refills the shared one
// cannot disturb a loop over the result.
std::vector<Ref<Canvas>> UiSystem::RootCanvases() {
  const auto& now = RootCanvasesNow();
  return {now.begin(), now.end()};
}

const std::vector<Canvas*>& UiSystem::RootCanvasesNow() {
  roots.clear();
  // By sort order; of one order, in order of enabling.
  auto drawnBefore = [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); };
  // Inserting at the upper bound places a canvas after its equals: sort orders 0, 5, 0 come out as
  // first, third, second.
  for (auto& c : canvases)
    if (Canvas* canvas = c.GetIfAlive(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
      roots.insert(std::upper_bound(roots.begin(), roots.end(), canvas, drawnBefore), canvas);
  return roots;
}

void UiSystem::Register(Selectable& selectable) {
  if (std::find(selectables.begin(), selectables.end(), &selectable) == selectables.end())
    selectables.emplace_back(selectable);
}

void UiSystem::Unregister(Selectable& selectable) {
  std::erase_if(selectables, [&](const Ref<Selectable>& s) { return !s || s == &selectable; });
}

void UiSystem::RefreshTints() {
  for (auto& s : selectables)
    if (auto* live = s.GetIfAlive()) live->ApplyTint();
}

void UiSystem::LayOutAll() {
  // The roots are asked for again in each pass, so a canvas disabled during the first is left out
  // of the second.
  for (int pass = 0; pass < FORCED_LAYOUT_PASSES; ++pass)
    for (auto& canvas : RootCanvases()) canvas->Layout();
}

}  // namespace engine
