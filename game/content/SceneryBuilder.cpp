#include "game/content/SceneryBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshPrimitives.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"

namespace game {

namespace {

constexpr glm::vec3 BARK{0.42f, 0.3f, 0.2f};
constexpr glm::vec3 LEAVES{0.3f, 0.6f, 0.25f};
constexpr glm::vec3 NEEDLES{0.16f, 0.42f, 0.26f};
constexpr glm::vec3 STONE{0.55f, 0.55f, 0.52f};
constexpr glm::vec3 WALL{0.93f, 0.88f, 0.78f};
constexpr glm::vec3 ROOF{0.72f, 0.25f, 0.2f};
constexpr glm::vec3 DOOR{0.4f, 0.26f, 0.18f};
constexpr glm::vec3 WINDOW{0.35f, 0.5f, 0.65f};

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void Tree(ModelBuilder& m, unsigned seed) {
  m.Add(engine::MeshPrimitives::Cylinder(0.22f, 2.2f, 6), BARK, At({0, 1.1f, 0}));
  m.Add(LowPolyMeshes::Rock(1.6f, 1.1f, seed), LEAVES, At({0, 2.0f, 0}));
  m.Add(LowPolyMeshes::Rock(1.1f, 1.0f, seed + 1), LEAVES, At({0.3f, 3.2f, 0.2f}));
}

void Pine(ModelBuilder& m) {
  m.Add(engine::MeshPrimitives::Cylinder(0.2f, 1.2f, 6), BARK, At({0, 0.6f, 0}));
  m.Add(LowPolyMeshes::Cone(1.7f, 2.6f, 7), NEEDLES, At({0, 1.0f, 0}));
  m.Add(LowPolyMeshes::Cone(1.3f, 2.2f, 7), NEEDLES, At({0, 2.4f, 0}));
  m.Add(LowPolyMeshes::Cone(0.9f, 1.8f, 7), NEEDLES, At({0, 3.6f, 0}));
}

void House(ModelBuilder& m) {
  glm::vec3 walls(5.0f, 3.0f, 6.0f);
  m.Box(walls, {0, walls.y * 0.5f, 0}, WALL);
  m.Add(LowPolyMeshes::Roof({walls.x + 0.6f, 2.0f, walls.z + 0.6f}), ROOF, At({0, walls.y, 0}));
  m.Box({1.0f, 2.0f, 0.1f}, {0, 1.0f, walls.z * 0.5f + 0.03f}, DOOR);
  for (float side : {-1.0f, 1.0f}) {
    m.Box({0.9f, 0.9f, 0.1f}, {side * 1.6f, 1.8f, walls.z * 0.5f + 0.03f}, WINDOW);
    m.Box({0.1f, 0.9f, 1.2f}, {side * (walls.x * 0.5f + 0.03f), 1.8f, 0}, WINDOW);
  }
}

}  // namespace

void SceneryBuilder::Build(const PatternContent::Scenery& item, int index) const {
  static const char* NAMES[] = {"Tree", "Pine", "Rock", "House"};
  auto object = engine::GameObject::Create(NAMES[static_cast<int>(item.Kind)] + std::to_string(index));
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  auto pose = frame.Place(item.At);
  object->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
  object->GetTransform().SetLocalScale(glm::vec3(item.Scale));
  ModelBuilder model;
  auto seed = static_cast<unsigned>(index * 7 + 3);
  switch (item.Kind) {
    case PatternContent::SceneryKind::Tree: Tree(model, seed); break;
    case PatternContent::SceneryKind::Pine: Pine(model); break;
    case PatternContent::SceneryKind::Rock: model.Add(LowPolyMeshes::Rock(1.0f, 0.7f, seed), STONE); break;
    case PatternContent::SceneryKind::House: House(model); break;
  }
  model.AttachTo(*object);
}

}  // namespace game
