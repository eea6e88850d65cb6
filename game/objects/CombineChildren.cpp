// Gathering the pieces by material, merging them and showing the result.
#include "game/objects/CombineChildren.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/MeshCache.h"

namespace game {

namespace {

// Pieces that are all shared meshes make a shared merge, named by the pieces and their places:
// a block built again the same (a reload's scenery) takes the merge the load before made.
std::shared_ptr<engine::Mesh> Merged(const std::vector<engine::CombineInstance>& pieces) {
  auto merge = [&] { return engine::Mesh::Combine(pieces, CombineChildren::COMBINED_NAME); };
  std::vector<double> numbers;
  for (const auto& piece : pieces) {
    // One piece that cannot be named makes the whole merge unshared, since a partial name could
    // match a different block.
    if (!piece.mesh || !MeshCache::AddPiece(numbers, *piece.mesh, piece.transform)) return merge();
    // The sub-mesh is part of the name; otherwise merges of different parts of the same mesh would
    // be taken for one another.
    numbers.push_back(piece.subMesh);
  }
  return MeshCache::Get("Merged", numbers, merge);
}

}  // namespace

void CombineChildren::Start() {
  std::vector<engine::Ref<engine::MeshRenderer>> merged;
  std::vector<MaterialPieces> materials = Collect(merged);
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  try {
    // Filled in the order of `materials`, because Place pairs the two lists by index.
    for (const MaterialPieces& entry : materials) meshes.push_back(Merged(entry.pieces));
  } catch (const std::exception& e) {
    engine::Log::Error("CombineChildren on '" + Name() + "' left its meshes unmerged: " + e.what(), this);
    return;
  }
  // Has to precede Place: if this object's own renderer was among the pieces, Show reuses it and
  // switches it on again. In the reverse order the merged mesh would end up hidden.
  for (auto& renderer : merged) renderer->SetEnabled(false);
  Place(materials, meshes);
}

std::vector<CombineChildren::MaterialPieces> CombineChildren::Collect(
    std::vector<engine::Ref<engine::MeshRenderer>>& merged) const {
  std::vector<MaterialPieces> materials;
  glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
  for (auto& filter : GetGameObject().GetComponentsInChildren<engine::MeshFilter>()) {
    auto renderer = filter->GetGameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->Enabled() || !filter->sharedMesh) continue;
    // Takes each piece through world space into this object's space, so the merged mesh fits when
    // drawn with this object's transform and still moves with it.
    glm::mat4 matrix = toLocal * filter->GetTransform().LocalToWorldMatrix();
    int lastSubMesh = filter->sharedMesh->SubMeshCount() - 1;
    for (int i = 0; i < static_cast<int>(renderer->sharedMaterials.size()); ++i) {
      const auto& material = renderer->sharedMaterials[static_cast<size_t>(i)];
      // Materials are matched by pointer, so two separate materials with equal settings stay in
      // separate meshes.
      auto entry = std::find_if(materials.begin(), materials.end(),
                                [&](const MaterialPieces& m) { return m.material == material; });
      // Insertion may move the vector's storage; the returned iterator is the one valid
      // afterwards.
      if (entry == materials.end()) entry = materials.insert(materials.end(), {material, {}});
      // Materials beyond the last sub-mesh draw that one again: two sub-meshes with three
      // materials give 0, 1, 1.
      entry->pieces.push_back({filter->sharedMesh, std::min(i, lastSubMesh), matrix});
    }
    merged.push_back(renderer);
  }
  return materials;
}

void CombineChildren::Place(const std::vector<MaterialPieces>& materials,
                            const std::vector<std::shared_ptr<engine::Mesh>>& meshes) {
  // With no materials at all this is skipped and the loop below makes nothing.
  if (materials.size() == 1) {
    Show(GetGameObject(), meshes.front(), materials.front().material);
    return;
  }
  for (size_t i = 0; i < materials.size(); ++i) {
    auto child = engine::GameObject::Create(COMBINED_NAME);
    child->SetLayer(GetGameObject().Layer());
    child->GetTransform().SetParent(&GetTransform(), false);
    child->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    // glm's constructor takes w first, so this is no rotation. The child's pose must be neutral
    // because the vertices are already in this object's space.
    child->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->GetTransform().SetLocalScale(glm::vec3(1.0f));
    Show(*child, meshes[i], materials[i].material);
  }
}

void CombineChildren::Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
  auto filter = object.GetComponent<engine::MeshFilter>();
  if (!filter) filter = object.AddComponent<engine::MeshFilter>();
  filter->sharedMesh = std::move(mesh);
  auto renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  // Start may have disabled this very renderer as one of the pieces.
  renderer->SetEnabled(true);
}

}  // namespace game
