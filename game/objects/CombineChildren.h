// Merges the static meshes below an object at start: one mesh per material, so a block of
// scenery draws in a few draws. The merged renderers are disabled; a single material's mesh
// goes on this object itself, several go on new children named "Combined mesh".
//
// Design note: every mesh is merged before any renderer is touched, so when merging fails
// (a mesh the combiner refuses) the error is logged and the scenery stays as it was,
// unmerged but whole.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class CombineChildren : public engine::Behaviour {
 public:
  static constexpr const char* COMBINED_NAME = "Combined mesh";

  // The engine's meshes are triangle lists only, so strips are never made; kept for the
  // scenes that set it.
  bool generateTriangleStrips = true;

  void Start() override;

 private:
  struct MaterialPieces {
    std::shared_ptr<engine::Material> material;
    std::vector<engine::CombineInstance> pieces;
  };

  // The pieces of every enabled renderer with a mesh below, by material in order of first
  // use; the renderers taken are added to `merged`.
  std::vector<MaterialPieces> Collect(std::vector<engine::Ref<engine::MeshRenderer>>& merged) const;
  // Shows each merged mesh with its material: on this object for a single material, else on
  // a new child each.
  void Place(const std::vector<MaterialPieces>& materials, const std::vector<std::shared_ptr<engine::Mesh>>& meshes);
  static void Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<engine::Material> material);
};

}  // namespace game
