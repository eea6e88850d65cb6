/*
 * Keeps a mesh renderer listed with the current renderer between OnEnable and OnDisable, and
 * supplies its mesh and world bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
  // Still registered here means that no OnDisable followed the last OnEnable. The engine or its
  // renderer may be gone by now, so both are checked.
  if (registered && Engine::Exists())
    if (auto* renderer = Engine::Get().FindSystem<Renderer>()) renderer->Unregister(*this);
}

const Mesh* MeshRenderer::GetMesh() const {
  auto filter = GetGameObject().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  const Mesh* mesh = GetMesh();
  // Without a mesh, the bounds shrink to a point at the object's position.
  if (!mesh) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
  return mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  Renderer::Current().Register(*this);
  registered = true;
}

void MeshRenderer::OnDisable() {
  if (registered) Renderer::Current().Unregister(*this);
  registered = false;
}

}  // namespace engine
