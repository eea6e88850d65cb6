// The render configuration of the matcap pipeline: one graphics pattern per quality tier, the
// bloom shader and the batching switch, stored as the resource "Config/MatcapRendering".
// Switching the tier also sets the standard pipeline's render scale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/render/GraphicsPattern.h"

namespace engine {
class Shader;
class StandardPipelineAsset;
}  // namespace engine

namespace game {

class MatcapedRenderingAsset {
 public:
  static constexpr const char* RESOURCE = "Config/MatcapRendering";
  static constexpr int32_t INITIAL_TIER = 3;

  // Loads the resource anew on every access; nothing is cached.
  static std::shared_ptr<MatcapedRenderingAsset> Instance();
  // A file that cannot be used is logged and replaced by plain patterns for tiers 0 to 3.
  static std::shared_ptr<MatcapedRenderingAsset> Load(const std::filesystem::path& file);

  // One pattern per tier; the tier is the index.
  std::vector<GraphicsPattern> graphicsPatterns;
  // Declared for tier changes; nothing raises or handles it.
  engine::Event<> ChangedGraphics;
  engine::Event<bool, float> ChangedFilter;
  // The running renderer's standard pipeline configuration; none when loaded without one.
  std::shared_ptr<engine::StandardPipelineAsset> asset;
  std::shared_ptr<engine::Shader> bloomShader;
  // What the pipeline gives the platform's pipeline-batching switch each frame.
  bool srpbUse = true;

  // A tier outside the stored patterns is clamped to the nearest one, with a warning.
  void SetGraphics(int32_t tier);
  int32_t Tier() const { return _currentTierGraphics; }
  // A copy of the current tier's pattern.
  GraphicsPattern Pattern() const;
  int32_t CountPatterns() const { return static_cast<int32_t>(graphicsPatterns.size()); }
  // Raises ChangedFilter when it has a handler.
  void SetFilter(bool filter, float value);

 private:
  int32_t ClampedTier(int32_t tier) const;

  int32_t _currentTierGraphics = INITIAL_TIER;
  // The last tier warned about in Pattern, so a bad tier is reported once, not every frame.
  mutable int32_t warnedTier = -1;
};

}  // namespace game
