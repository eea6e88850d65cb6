#include "game/scenes/LevelScene.h"

#include <algorithm>

#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SharedTriangleMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSettings.h"
#include "game/content/CarBuilder.h"
#include "game/content/ContentLibrary.h"
#include "game/content/MeshCache.h"
#include "game/content/ModelBuilder.h"
#include "game/content/PatternBuilder.h"
#include "game/content/RoadFrame.h"
#include "game/content/TrailerBuilder.h"
#include "game/core/Progress.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/GameplayManager.h"
#include "game/level/PatternData.h"
#include "game/objects/Tags.h"
#include "game/objects/UnitKey.h"
#include "game/vehicle/CameraController.h"
#include "game/vehicle/CameraFraming.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/CarsManager.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

constexpr float GROUND_SIZE = 1400.0f;
constexpr float GROUND_CELL = 50.0f;
constexpr glm::vec3 SHIELD_SIZE{9.0f, 3.0f, 2.0f};
constexpr float MAX_VIEW = 420.0f;   // metres
constexpr float FOG_MARGIN = 20.0f;  // past the fog's end

// The sky, fog and sun of the pattern on show; its ambient and fog colours come again with
// the pattern itself when it is shown.
void SetUpLighting(const PatternContent::Look& look) {
  engine::RenderSettings::SetAmbientLight(glm::vec4(look.Ambient, 1.0f));
  engine::RenderSettings::SetSkyColors(glm::vec4(look.SkyTop, 1.0f), glm::vec4(look.SkyHorizon, 1.0f),
                                       glm::vec4(look.SkyBottom, 1.0f));
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(glm::vec4(look.Fog, 1.0f));
  engine::RenderSettings::SetFogDistances(look.FogStart, look.FogEnd);
  auto sun = engine::GameObject::Create("DirectionalLight");
  sun->GetTransform().SetRotation(engine::Euler(look.SunPitch, look.SunYaw, 0.0f));
  auto light = sun->AddComponent<engine::Light>();
  light->intensity = look.SunIntensity;
  light->color = glm::vec4(look.Sun, 1.0f);
}

// The field collides as a grid of moderate triangles rather than one huge box: wheel rays
// against a box hundreds of metres wide come back imprecise, and a car that leaves the road
// must still stand on its wheels.
void AddFieldCollider(engine::GameObject& ground) {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  const int cells = static_cast<int>(GROUND_SIZE / GROUND_CELL);
  const auto row = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      vertices.push_back({x * GROUND_CELL - GROUND_SIZE * 0.5f, 0.0f, z * GROUND_CELL - GROUND_SIZE * 0.5f});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      auto corner = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      indices.insert(indices.end(), {corner, corner + row, corner + row + 1, corner, corner + row + 1, corner + 1});
    }
  ground.AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
}

void BuildGround(glm::vec3 field) {
  auto ground = engine::GameObject::Create("Ground");
  ground->GetTransform().SetPosition({0, RoadFrame::FIELD_HEIGHT, GROUND_SIZE * 0.25f});
  ModelBuilder model;
  model.Add(engine::MeshPrimitives::Plane(glm::vec2(GROUND_SIZE), 1), field);
  model.AttachTo(*ground);
  AddFieldCollider(*ground);
}

engine::Ref<engine::GameObject> BuildShield() {
  auto shield = engine::GameObject::Create("ObjPlayerShield");
  shield->SetTag(Tags::PLAYER_SHIELD);
  auto trigger = shield->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize(SHIELD_SIZE);
  trigger->SetCenter({0, SHIELD_SIZE.y * 0.5f, 0});
  shield->SetActive(false);
  return shield;
}

// The camera sees no further than the fog lets anything show.
engine::Ref<engine::FollowCamera> BuildMainCamera(const PatternContent::Look& look) {
  auto object = engine::GameObject::Create("CameraMain");
  object->SetTag(Tags::MAIN_CAMERA);
  object->GetTransform().SetPosition({0, 8, -12});
  auto camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 58.0f;
  camera->farClipPlane = std::min(MAX_VIEW, look.FogEnd + FOG_MARGIN);
  auto rig = object->AddComponent<engine::FollowCamera>();
  rig->Binding = engine::FollowBinding::TargetYaw;
  rig->PositionDamping = 0.25f;
  rig->RotationDamping = 0.15f;
  auto framing = object->AddComponent<CameraFraming>();
  framing->Rig = rig;
  rig->BodyOffset = framing->Resting.BodyOffset;
  rig->LookAtOffset = framing->Resting.LookAtOffset;
  return rig;
}

int Floored(int value, int count) {
  int r = value % count;
  return r < 0 ? r + count : r;
}

struct Patterns {
  engine::List<engine::Ref<PatternData>> Data;
  engine::List<int32_t> Times;
  engine::Ref<UnitKey> Key;
};

// The pattern the player's level shows, as the level progression will choose it.
int ShownPattern(const ContentLibrary& content) {
  return Floored(Progress::game().CurrentLevel, static_cast<int>(content.Patterns().size()));
}

// Only the pattern the player's level shows is built whole: the progression chooses the same
// one when it is enabled, and shows another only after the next load, which builds that one.
// The key that plays is the shown pattern's; the level run holds it from its creation,
// before the progression has chosen.
Patterns BuildPatterns(const ContentLibrary& content, int shown) {
  Patterns built;
  auto& patterns = content.Patterns();
  for (size_t i = 0; i < patterns.size(); ++i) {
    auto index = static_cast<int>(i);
    if (index == shown) {
      auto pattern = PatternBuilder::Build(patterns[i], index, LevelScene::ObstacleLayer());
      built.Data.Add(pattern.Data);
      built.Key = pattern.Key;
    } else {
      built.Data.Add(PatternBuilder::BuildRoot(patterns[i], index));
    }
    built.Times.Add(patterns[i].Time);
  }
  return built;
}

void FillCatalogue(CarsManager& manager, const CatalogueContent& catalogue) {
  int selected = Progress::game().CurrentCar;
  if (selected < 0 || selected >= static_cast<int>(catalogue.Cars.size())) selected = 0;
  const auto& car = catalogue.Cars[selected];
  for (size_t i = 0; i < catalogue.Cars.size(); ++i) {
    manager.Cars.Add(CarBuilder::Build(catalogue.Cars[i], static_cast<int>(i)));
    manager.StartPositionsCars.Add(catalogue.Cars[i].StartPosition);
    manager.StartRotationsCars.Add(catalogue.Cars[i].StartRotation);
  }
  engine::List<glm::vec3>* offsets[] = {&manager.Offsets_1, &manager.Offsets_2, &manager.Offsets_3};
  for (size_t j = 0; j < catalogue.Trailers.size(); ++j) {
    const auto& trailer = catalogue.Trailers[j];
    auto built = TrailerBuilder::Build(trailer, static_cast<int>(j));
    // Hitched already to the car that will be shown, so the hinge joins without a jolt.
    built->GetTransform().SetPositionAndRotation(car.StartPosition + car.StartRotation * trailer.Offsets[selected],
                                                 car.StartRotation);
    manager.Trailers.Add(built);
    manager.StartPositionsTrailers.Add(trailer.StartPosition);
    manager.StartRotationsTrailers.Add(trailer.StartRotation);
    for (auto& offset : trailer.Offsets) offsets[j]->Add(offset);
  }
}

// The trailer in play: what it was loaded with and what it carries by the level end's count
// (units still in its cargo list with their objects active); null without one.
nlohmann::ordered_json CargoSection() {
  auto trailer = engine::FindObjectOfType<Trailer>();
  if (!trailer) return nullptr;
  int carried = 0;
  for (auto& unit : trailer->Cargo)
    if (unit && unit->GetGameObject().ActiveSelf()) ++carried;
  return {{"Trailer", trailer->Name()}, {"Loaded", trailer->MaxCargoCount}, {"Carried", carried}};
}

// Where the main camera shows the car, its trailer and each cargo unit: shares of the screen
// from the left and from the bottom, and metres in front of the camera. Null without a car.
nlohmann::ordered_json ViewSection() {
  if (!GameplayManager::HasInstance()) return nullptr;
  auto run = GameplayManager::Instance();
  if (!run->CameraMain || !run->PlayerCar) return nullptr;
  const engine::Camera& camera = *run->CameraMain;
  glm::vec2 size(camera.PixelSize());
  auto seen = [&](const engine::GameObject& object) {
    glm::vec3 p = camera.WorldToScreenPoint(object.GetTransform().Position());
    return nlohmann::ordered_json{p.x / size.x, p.y / size.y, p.z};
  };
  nlohmann::ordered_json view{{"Car", seen(run->PlayerCar->GetGameObject())}};
  if (auto trailer = run->PlayerCar->Trailer) {
    view["Trailer"] = seen(trailer->GetGameObject());
    view["Cargo"] = nlohmann::ordered_json::array();
    for (auto& unit : trailer->Cargo)
      if (unit && unit->GetGameObject().ActiveSelf()) view["Cargo"].push_back(seen(unit->GetGameObject()));
  }
  return view;
}

// The attempt's state, null while no level run exists.
nlohmann::ordered_json LevelSection() {
  if (!GameplayManager::HasInstance()) return nullptr;
  auto run = GameplayManager::Instance();
  nlohmann::ordered_json section = {{"IsGameActive", run->IsGameActive},
                                     {"IsGameStarted", run->IsGameStarted},
                                     {"IsFinish", run->IsFinish},
                                     {"LevelTimer", run->LevelTimer},
                                     {"CurrentPattern", GameProgressionManager::CurrentPattern}};
  // World space, metres: what a test reads to see the car move.
  if (run->PlayerCar) {
    glm::vec3 at = run->PlayerCar->GetGameObject().GetTransform().Position();
    section["CarPosition"] = {at.x, at.y, at.z};
  }
  return section;
}

}  // namespace

void LevelScene::Register() {
  ObstacleLayer();
  engine::SceneManager::Register(NAME, Build);
  engine::StateDump::AddSection("level", LevelSection);
  engine::StateDump::AddSection("cargo", CargoSection);
  engine::StateDump::AddSection("view", ViewSection);
}

std::string LevelScene::CheckContent() { return ContentLibrary::Check(); }

int LevelScene::ObstacleLayer() {
  int layer = engine::Layers::NameToLayer(Tags::OBSTACLE_LAYER);
  if (layer >= 0) return layer;
  engine::Layers::Define(OBSTACLE_LAYER_SLOT, Tags::OBSTACLE_LAYER);
  return OBSTACLE_LAYER_SLOT;
}

void LevelScene::Build(engine::Scene&) {
  // What the load before used and this one may use again stays; the rest goes.
  MeshCache::Sweep();
  engine::SharedTriangleMesh::Sweep();
  const ContentLibrary& content = ContentLibrary::Get();
  int shown = ShownPattern(content);
  const auto& look = content.Patterns()[static_cast<size_t>(shown)].Colours;
  SetUpLighting(look);
  BuildGround(look.Field);
  Patterns patterns = BuildPatterns(content, shown);
  auto shield = BuildShield();
  auto rig = BuildMainCamera(look);

  auto gameplay = engine::GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
  gameplay->ObjPlayerShield = shield;
  gameplay->Key = patterns.Key;
  auto progression = engine::GameObject::Create("GameProgressionManager")->AddComponent<GameProgressionManager>();
  progression->Patterns = patterns.Data;
  progression->Time = patterns.Times;
  auto cars = engine::GameObject::Create("CarsManager")->AddComponent<CarsManager>();
  FillCatalogue(*cars, content.Catalogue());
  engine::GameObject::Create("CameraController")->AddComponent<CameraController>()->Camera = rig;
}

}  // namespace game
