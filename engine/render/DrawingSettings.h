// How DrawRenderers draws what culling found: which shader passes, in what order, and with
// which override material.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Material;

enum class SortingCriteria : uint32_t {
  None = 0,
  SortingLayer = 1,
  RenderQueue = 2,
  BackToFront = 4,
  QuantizedFrontToBack = 8,
  OptimizeStateChanges = 16,
  CanvasOrder = 32,
  CommonOpaque = SortingLayer | RenderQueue | QuantizedFrontToBack | OptimizeStateChanges | CanvasOrder,
  CommonTransparent = SortingLayer | RenderQueue | BackToFront | OptimizeStateChanges,
};
constexpr bool HasCriteria(SortingCriteria set, SortingCriteria flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

enum class PerObjectData : uint32_t { None = 0, LightProbe = 1, Lightmaps = 2 };
constexpr PerObjectData operator|(PerObjectData a, PerObjectData b) {
  return static_cast<PerObjectData>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

struct SortingSettings {
  SortingSettings() = default;
  // Distances are measured from this camera.
  explicit SortingSettings(const Camera& camera);
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  SortingCriteria criteria = SortingCriteria::CommonOpaque;
};

class DrawingSettings {
 public:
  static constexpr int MAX_PASS_NAMES = 16;

  DrawingSettings() = default;
  DrawingSettings(const std::string& firstPassName, SortingSettings sorting);

  // Pass light-mode tags, by slot; an empty slot matches nothing. Earlier slots win.
  void SetShaderPassName(int index, const std::string& lightMode);
  const std::string& GetShaderPassName(int index) const;

  SortingSettings sortingSettings;
  bool enableDynamicBatching = false;
  bool enableInstancing = false;
  PerObjectData perObjectData = PerObjectData::None;
  // When set, renderers with a matching pass are drawn with this material's pass instead.
  std::shared_ptr<Material> overrideMaterial;
  int overrideMaterialPassIndex = 0;

 private:
  std::array<std::string, MAX_PASS_NAMES> passNames;
};

}  // namespace engine
