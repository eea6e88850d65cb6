// The draw settings every camera of the matcap pipeline draws with: the pass tags it accepts.
#pragma once

#include "engine/render/DrawingSettings.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class MatcapRenderingConf {
 public:
  // Sorted from `camera`; `sorting` is not read. The caller sets the sorting criteria,
  // batching, per-object data and override material.
  static engine::DrawingSettings GetPassSettings(const engine::Camera& camera, const engine::SortingSettings& sorting);
};

}  // namespace game
