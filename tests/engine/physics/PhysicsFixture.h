// A headless engine with a physics world, stepped one fixed step per frame, and builders for
// the bodies the physics tests drop, push and ray-test.
#pragma once

#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

class PhysicsFixture : public EngineFixture {
 public:
  static constexpr double STEP = 0.02;

  PhysicsFixture() { LoadNow("Physics"); }

  PhysicsWorld& World() { return PhysicsWorld::Current(); }
  void Run(double seconds) { Step(static_cast<int>(seconds / STEP + 0.5), STEP); }

  Ref<GameObject> StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
    auto go = GameObject::Create(name);
    go->GetTransform().SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }

  Ref<GameObject> DynamicBox(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 1.0f) {
    auto go = StaticBox(name, position, size);
    go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
  }

  Ref<GameObject> Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
    auto go = StaticBox(name, position, size);
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
  }

  // A flat floor of triangle-mesh tiles at y = 0 over [-half, half] on x and z.
  void Floor(float half = 100.0f, float tile = 25.0f) {
    for (float x = -half; x < half; x += tile)
      for (float z = -half; z < half; z += tile) {
        auto go = GameObject::Create("Floor");
        go->AddComponent<MeshCollider>()->SetMesh(
            {{x, 0, z}, {x + tile, 0, z}, {x, 0, z + tile}, {x + tile, 0, z + tile}}, {0, 2, 1, 1, 2, 3});
      }
  }
};

// Records every contact notification it receives, as "hook:other object".
class ContactLog : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& c) override {
    Entries.push_back("collision:" + c.OtherObject->Name());
    Last = c;
  }
  void OnTriggerEnter(Collider& other) override { Entries.push_back("trigger:" + other.Name()); }

  std::vector<std::string> Entries;
  Collision Last;
};

}  // namespace engine::testing
