// Draws its object's MeshFilter mesh with one material per sub-mesh (the last material
// serves the remaining sub-meshes). Seen by cameras whose culling mask holds the object's
// layer while it is enabled and its object is active.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  // A copy registers itself when it is enabled.
  MeshRenderer(const MeshRenderer& other)
      : Behaviour(other), sharedMaterials(other.sharedMaterials), castShadows(other.castShadows) {}
  ~MeshRenderer() override;

  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Casts the standard pipeline's ground shadow (meant for the car and what it tows).
  bool castShadows = false;

  std::shared_ptr<Material> SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> material) { sharedMaterials = {std::move(material)}; }
  // The mesh of the object's MeshFilter, or nullptr.
  const Mesh* GetMesh() const;
  // World space, from the mesh bounds and the object's matrix.
  Bounds WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered = false;
};

}  // namespace engine
