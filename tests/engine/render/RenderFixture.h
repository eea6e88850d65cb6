// A headless engine whose renderer plays into the recording backend, with helpers that put
// cameras and cubes in a loaded scene.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Renderer.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {

// Hands the renderer a 540 by 960 recording device and loads the scene "Render" before a test body
// runs, so the helpers have a scene to create objects in. Ownership of the device goes to the
// renderer, and the fixture keeps a plain pointer through which tests read what was drawn. The two
// object helpers name and place a new object, then return the component under test, from which the
// object can be reached.
class RenderFixture : public EngineFixture {
 public:
  RenderFixture() {
    auto recorder = std::make_unique<RecordingDevice>(glm::ivec2(540, 960));
    // Taken before the move below, which leaves `recorder` null. It owns nothing and is good only
    // while the renderer keeps the device.
    device = recorder.get();
    Renderer::Current().AttachDevice(std::move(recorder));
    LoadNow("Render");
  }

  // At `position`, looking along +z.
  Ref<Camera> MakeCamera(const std::string& name, glm::vec3 position = {0, 0, -10}, const std::string& tag = "Untagged") {
    auto go = GameObject::Create(name);
    go->SetTag(tag);
    go->GetTransform().SetPosition(position);
    return go->AddComponent<Camera>();
  }

  Ref<MeshRenderer> MakeCube(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material, int layer = 0) {
    auto go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(position);
    auto mesh = MeshPrimitives::Box();
    mesh->name = name;
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }

  static std::shared_ptr<Material> Lit() { return std::make_shared<Material>("Standard/Lit"); }
  static std::shared_ptr<Material> Glass() { return std::make_shared<Material>("Standard/Lit Transparent"); }

  RecordingDevice* device = nullptr;
};

}  // namespace engine::testing
