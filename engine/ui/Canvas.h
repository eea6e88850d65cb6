// The root of a tree of interface elements, scaled from a 1080 × 1920 portrait reference to
// the screen, and the draw list the renderer draws it with. The reference rectangle always
// fits the screen: the canvas matches the width on screens taller than the reference and
// the height on wider ones, so nothing anchored to an edge leaves the screen.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TreeFinding.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;

class Canvas : public Behaviour {
 public:
  static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

  // The camera that draws the canvas on top of its image (the HUD's own camera, stacked on
  // the main camera); none: drawn over the screen after every camera.
  Ref<Camera> GetCamera() const { return camera; }
  void SetCamera(Ref<Camera> value) { camera = std::move(value); }

  // Canvases with a higher order draw later and take presses first.
  int SortOrder() const { return sortOrder; }
  void SetSortOrder(int value) { sortOrder = value; }
  glm::vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }
  // Screen pixels per reference unit on the current screen.
  float ScaleFactor() const;
  // False for a canvas inside another one, which is drawn as part of its root canvas.
  bool IsRootCanvas() const;

  // The triangles of every visible element, in screen pixels over Atlas(). Rebuilt only when
  // something that shows changed; glyphs it needs are added to the atlas, so read the atlas
  // after the frame's draw lists.
  const UiDrawList& GetDrawList();
  // Its elements as laid out now (CanvasLayout); good until the next call.
  const std::vector<UiNode>& Layout() { return layout.Nodes(*this); }

  // Lays out every canvas now (layout groups, sliders), as the next draw would.
  static void ForceUpdateCanvases();
  // Active and enabled root canvases in draw order (sort order, then order of enabling).
  static std::vector<Ref<Canvas>> ActiveCanvases();
  // The one texture of every canvas's draw list.
  static const UiAtlas& Atlas();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Camera> camera;
  mutable TreeFinding<bool> nested;  // a canvas is above it
  int sortOrder = 0;
  glm::vec2 referenceResolution = REFERENCE_RESOLUTION;
  CanvasLayout layout;
  UiDrawList drawList;
  uint64_t builtSignature = 0;  // of what the draw list shows; 0 = never built
};

}  // namespace engine
