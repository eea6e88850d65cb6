// The interface's engine system: the canvases and selectables that are enabled, the atlas
// and fonts every canvas draws with, and the event system, run in each frame's BeginFrame.
// Created by the first canvas or selectable; it also installs the scenario commands `click`
// and `type` and the state dump's "texts" section, and takes them back when it goes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class GlyphCache;
class Selectable;
class TextureAtlas;

class UiSystem : public EngineSystem {
 public:
  static constexpr SystemOrder ORDER = SystemOrder::Interface;

  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The running engine's interface system, created on first use.
  static UiSystem& Current();

  void BeginFrame() override;

  EventSystem& Events() { return events; }
  // Made on first use: a run that never draws has no need of its pixels.
  TextureAtlas& Atlas();
  GlyphCache& Glyphs() { return *glyphs; }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Enabled root canvases in draw order.
  std::vector<Ref<Canvas>> RootCanvases();
  // The same without handles, in a list kept to spare allocations; valid until the next call.
  const std::vector<Canvas*>& RootCanvasesNow();
  void Register(Selectable& selectable);
  void Unregister(Selectable& selectable);
  // Puts every enabled selectable's state colour on its graphic.
  void RefreshTints();
  // Runs every root canvas's layout pass.
  void LayOutAll();

 private:
  std::unique_ptr<TextureAtlas> atlas;
  std::unique_ptr<GlyphCache> glyphs;
  EventSystem events;
  std::vector<Ref<Canvas>> canvases;  // in order of enabling
  std::vector<Ref<Selectable>> selectables;
  std::vector<Canvas*> roots;
};

}  // namespace engine
