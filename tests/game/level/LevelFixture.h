// A headless engine with a small level in front of the real HUD scene: flat ground, one
// road, the car catalogue (cars and trailers with cargo), the key, the shield, the camera
// rig and the managers, wired as the gameplay scene wires them.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/FollowCamera.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Progress.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/GameplayManager.h"
#include "game/level/PatternData.h"
#include "game/objects/Tags.h"
#include "game/objects/UnitKey.h"
#include "game/scenes/HudScene.h"
#include "game/ui/HUD.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CameraController.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/CarsManager.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/Trailer.h"

namespace game::testing {

// What a test may vary in the level. LoadLevel keeps a copy in the fixture's static settings, and
// the build functions read it from there, so changing a LevelSettings after the load has no effect
// on the level.
struct LevelSettings {
  int Cars = 1;
  int Trailers = 1;
  int CargoPerTrailer = 4;
  int PatternTime = 60;
  // The road, on flat ground at height 0.
  std::vector<glm::vec3> Road{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
  // Where the car catalogue puts every car before it is dropped onto the road.
  glm::vec3 CarStart{0.0f, 1.0f, 3.0f};
};

// The accessors dereference singletons and static references without checking them, so a test must
// call LoadLevel or LoadAndPlace before using any of them. Build is handed to the loader as a
// static function with no fixture object, which is why the state it reads and fills is static too.
class LevelFixture : public engine::testing::EngineFixture {
 public:
  static constexpr const char* LEVEL = "TestLevel";
  static constexpr int OBSTACLE_LAYER = 8;
  static constexpr float GROUND_TOP = 0.0f;
  // The car's hitch and the trailer's hinge anchor, in their own frames.
  static constexpr glm::vec3 HITCH{0.0f, 0.5f, -2.3f};
  static constexpr glm::vec3 TRAILER_ANCHOR{0.0f, 0.5f, 2.0f};

  // Menu::NEED_GARAGE is static and outlives a test, so it is set again for each fixture. The HUD
  // scene is registered here because loading the level brings the HUD in with it.
  LevelFixture() {
    engine::Log::ClearMemory();
    engine::Layers::Define(OBSTACLE_LAYER, Tags::OBSTACLE_LAYER);
    Menu::NEED_GARAGE = false;
    HudScene::Register();
  }

  // Loads the level, and with it the HUD, as at start-up.
  void LoadLevel(LevelSettings value = {}) {
    // Stored before the load, because Build takes its counts, road and start position from here.
    settings = std::move(value);
    LoadNow(LEVEL, Build);
  }
  // Runs the start routine to its end: the car stands on the road.
  void LoadAndPlace(LevelSettings value = {}) {
    LoadLevel(std::move(value));
    // Tests that use this helper count on four frames being enough for the start routine. If that
    // routine grows longer, they would look at the car before it is on the road.
    Step(4);
  }
  // The menu's play action, as the player's tap.
  void Play() { Menu::Instance()->OnButtonPlayClick(); }

  GameplayManager& Gameplay() { return *GameplayManager::Instance(); }
  HUD& Hud() { return *HUD::Instance(); }
  CarsManager& Catalogue() { return *CarsManager::Instance(); }
  // Needs a registered player car, which exists only once the catalogue's set-up has enabled one.
  CarControllerPhysics& Car() { return *Gameplay().PlayerCar; }
  // Needs a car that has a trailer coupled to it, so it is not for levels built with Trailers = 0.
  game::Trailer& TheTrailer() { return *Car().Trailer; }
  engine::Transform& CarTransform() { return Car().GetTransform(); }
  static Progress::Game& Player() { return Progress::game(); }
  static engine::TrackSpline& Road() { return *road; }
  static engine::GameObject& Ground() { return *ground; }

  // Where the car's hitch is, and where the trailer's hinge anchor is, in world space.
  glm::vec3 HitchPoint() { return CarTransform().Find(Trailer::CONNECT_POINT)->Position(); }
  // Computed from the constant given to the hinge, while HitchPoint looks up the car's child
  // object. The distance between the two points shows how well the coupling holds.
  glm::vec3 TrailerAnchorPoint() { return TheTrailer().GetTransform().TransformPoint(TRAILER_ANCHOR); }

  // Frames at 1/60 s with the primary pointer held down.
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Set again before each step, so the hold does not depend on the input surviving a frame.
      nextInput.pointerHeld = true;
      Step();
    }
  }

  // A plain box standing on the ground, for a car to hit.
  static engine::Ref<engine::GameObject> MakeBlock(const std::string& name, glm::vec3 position, glm::vec3 size) {
    // The position is the centre of the box, not its foot: a block 1 high stands on the ground at
    // y = 0.5.
    auto block = engine::GameObject::Create(name);
    block->SetLayer(OBSTACLE_LAYER);
    block->GetTransform().SetPosition(position);
    block->AddComponent<engine::BoxCollider>()->SetSize(size);
    return block;
  }

 private:
  // These keep their values from one load to the next, until LoadLevel and Build replace them.
  static inline LevelSettings settings;
  static inline engine::Ref<engine::TrackSpline> road;
  static inline engine::Ref<engine::GameObject> ground;

  // The order matters where one piece needs another: the key is parented to the pattern, so the
  // pattern comes first, and the manager's Key and ObjPlayerShield are filled in before the
  // catalogue is built.
  static void Build(engine::Scene&) {
    // The level run first: the cars and the catalogue register with it when enabled.
    auto gameplay = engine::GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
    BuildGround();
    BuildCamera();
    auto pattern = BuildPattern();
    auto progression = engine::GameObject::Create("GameProgressionManager")->AddComponent<GameProgressionManager>();
    progression->Patterns.Add(pattern);
    // One time for the one pattern, so the two lists stay the same length.
    progression->Time.Add(settings.PatternTime);
    gameplay->Key = BuildKey(*pattern);
    gameplay->ObjPlayerShield = BuildShield();
    BuildCatalogue();
  }

  static void BuildGround() {
    ground = engine::GameObject::Create("Ground");
    // The box is 1 thick, so its centre lies half a unit under GROUND_TOP. It reaches from z =
    // -200 to 400 and 200 to each side, and a longer road in the settings must stay within that.
    ground->GetTransform().SetPosition({0.0f, GROUND_TOP - 0.5f, 100.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 600.0f});
  }

  static void BuildCamera() {
    auto cameraObject = engine::GameObject::Create("MainCamera");
    cameraObject->SetTag(Tags::MAIN_CAMERA);
    cameraObject->AddComponent<engine::Camera>();
    auto rig = cameraObject->AddComponent<engine::FollowCamera>();
    auto controller = engine::GameObject::Create("CameraController")->AddComponent<CameraController>();
    // The controller's Camera field takes the follow rig, not the engine::Camera component beside
    // it.
    controller->Camera = rig;
  }

  static engine::Ref<PatternData> BuildPattern() {
    auto patternObject = engine::GameObject::Create("Pattern");
    auto pattern = patternObject->AddComponent<PatternData>();
    // Kept in the static reference as well as in the pattern, so that Road() returns the very
    // spline the level uses.
    road = patternObject->AddComponent<engine::TrackSpline>();
    road->SetControlPoints(settings.Road);
    pattern->Spline = road;
    return pattern;
  }

  static engine::Ref<UnitKey> BuildKey(PatternData& pattern) {
    auto keyObject = engine::GameObject::Create("Key");
    keyObject->GetTransform().SetParent(&pattern.GetTransform());
    auto trigger = keyObject->AddComponent<engine::SphereCollider>();
    // A trigger reports the contact without pushing the car back.
    trigger->SetIsTrigger(true);
    auto follower = keyObject->AddComponent<engine::SplineFollower>();
    // Three tenths along the road: about z = 60 on the default 200 units, well ahead of the car's
    // start at z = 3.
    follower->SetStartPercent(0.3);
    follower->SetOffset({0.0f, 1.0f});
    auto key = keyObject->AddComponent<UnitKey>();
    key->Follower = follower;
    return key;
  }

  static engine::Ref<engine::GameObject> BuildShield() {
    auto shield = engine::GameObject::Create("ObjPlayerShield");
    shield->SetTag(Tags::PLAYER_SHIELD);
    auto trigger = shield->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({3.0f, 2.0f, 1.0f});
    // The level begins with the shield switched off.
    shield->SetActive(false);
    return shield;
  }

  static void BuildCatalogue() {
    auto manager = engine::GameObject::Create("CarsManager")->AddComponent<CarsManager>();
    // The lists run in parallel: each car adds one entry to every one of them, so index i means
    // the same car throughout. All cars share one start position, which works because they are
    // inactive.
    for (int i = 0; i < settings.Cars; ++i) {
      manager->Cars.Add(BuildCar("Car" + std::to_string(i)));
      manager->StartPositionsCars.Add(settings.CarStart);
      // glm takes w first, so this is the identity rotation.
      manager->StartRotationsCars.Add(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      for (auto* offsets : {&manager->Offsets_1, &manager->Offsets_2, &manager->Offsets_3})
        offsets->Add(glm::vec3(0.0f));
    }
    // Trailers have a count of their own and no entries in the position, rotation or offset lists.
    for (int j = 0; j < settings.Trailers; ++j) manager->Trailers.Add(BuildTrailer("Trailer" + std::to_string(j)));
  }

  static engine::Ref<engine::WheelCollider> AddWheel(engine::GameObject& body, const std::string& name,
                                                     glm::vec3 position) {
    auto wheelObject = engine::GameObject::Create(name);
    wheelObject->GetTransform().SetParent(&body.GetTransform(), false);
    wheelObject->GetTransform().SetLocalPosition(position);
    auto wheel = wheelObject->AddComponent<engine::WheelCollider>();
    // Equal to the height at which the callers mount the wheels, so the bottom of an unsprung
    // wheel is level with the body's origin: 0.35 - 0.35 = 0.
    wheel->Settings.Radius = 0.35f;
    return wheel;
  }

  static engine::Ref<engine::GameObject> AddChild(engine::GameObject& parent, const std::string& name,
                                                  glm::vec3 position) {
    auto child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    // Set after parenting, so the position is read in the parent's frame.
    child->GetTransform().SetLocalPosition(position);
    return child;
  }

  // Cars start inactive: the catalogue's set-up enables the selected one, which registers it.
  static engine::Ref<CarControllerPhysics> BuildCar(const std::string& name) {
    auto car = engine::GameObject::Create(name);
    car->SetTag(Tags::PLAYER);
    car->GetTransform().SetPosition(settings.CarStart);
    auto body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(1200.0f);
    auto shape = car->AddComponent<engine::BoxCollider>();
    shape->SetSize({1.8f, 1.0f, 4.0f});
    // The body spans 0.1 to 1.1 in height and ends at z = -2, which leaves the hitch 0.3 behind
    // it.
    shape->SetCenter({0.0f, 0.6f, 0.0f});
    // Named by the constant that HitchPoint searches for, so the child must stay directly under
    // the car.
    AddChild(*car, Trailer::CONNECT_POINT, HITCH);
    AddChild(*car, CameraController::CAMERA_AIM, {0.0f, 1.0f, 2.0f});
    auto vehicle = car->AddComponent<engine::VehicleController>();
    vehicle->FrontLeftWheel = AddWheel(*car, "WheelFL", {-0.8f, 0.35f, 1.3f});
    vehicle->FrontRightWheel = AddWheel(*car, "WheelFR", {0.8f, 0.35f, 1.3f});
    vehicle->RearLeftWheel = AddWheel(*car, "WheelRL", {-0.8f, 0.35f, -1.3f});
    vehicle->RearRightWheel = AddWheel(*car, "WheelRR", {0.8f, 0.35f, -1.3f});
    auto controller = car->AddComponent<CarControllerPhysics>();
    controller->Body = body;
    controller->VehiclePhysics = vehicle;
    controller->maxSteerAngle = 30.0f;
    car->SetActive(false);
    return controller;
  }

  static engine::Ref<Trailer> BuildTrailer(const std::string& name) {
    auto trailerObject = engine::GameObject::Create(name);
    trailerObject->SetTag(Tags::PLAYER_TRAILER);
    // Puts the hinge anchor exactly on the hitch of an unrotated car. With the default start, (0,
    // 1, 3) + (0, 0.5, -2.3) - (0, 0.5, 2) gives (0, 1, -1.3). The bed's front edge is then 1 unit
    // behind the car's body.
    trailerObject->GetTransform().SetPosition(settings.CarStart + HITCH - TRAILER_ANCHOR);
    auto body = trailerObject->AddComponent<engine::Rigidbody>();
    body->SetMass(300.0f);
    auto bed = trailerObject->AddComponent<engine::BoxCollider>();
    bed->SetSize({1.7f, 0.2f, 2.6f});
    bed->SetCenter({0.0f, 0.5f, 0.0f});
    AddWheel(*trailerObject, "WheelL", {-0.8f, 0.35f, 0.0f});
    AddWheel(*trailerObject, "WheelR", {0.8f, 0.35f, 0.0f});
    auto hinge = trailerObject->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor(TRAILER_ANCHOR);
    auto trailer = trailerObject->AddComponent<Trailer>();
    trailer->Body = body;
    trailer->Hinge = hinge;
    for (int k = 0; k < settings.CargoPerTrailer; ++k) trailer->Cargo.Add(BuildCargo(*trailer, k));
    trailerObject->SetActive(false);
    return trailer;
  }

  static engine::Ref<CargoUnit> BuildCargo(Trailer& trailer, int index) {
    // Two rows of two: units 0 and 1 at the back, 2 and 3 in front, even ones on the left. The
    // bed's top is at 0.6 and a unit's underside at 0.95 - 0.25 = 0.7, so the load starts 0.1
    // above it. Only four places are distinct: unit 4 would get the place of unit 2.
    glm::vec3 resting{index % 2 == 0 ? -0.4f : 0.4f, 0.95f, index < 2 ? -0.6f : 0.6f};
    auto unitObject = AddChild(trailer.GetGameObject(), "Cargo" + std::to_string(index), resting);
    // Cargo rides with the trailer: touching another unit or the bed is not a loss.
    unitObject->SetTag(Tags::PLAYER_TRAILER);
    // Its own body lets a unit shift or fall off, although it is a child of the trailer.
    unitObject->AddComponent<engine::Rigidbody>()->SetMass(20.0f);
    unitObject->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    AddChild(*unitObject, "Model", glm::vec3(0.0f));
    // The intact model shows at first and the broken one is hidden.
    AddChild(*unitObject, "Broken", glm::vec3(0.0f))->SetActive(false);
    auto unit = unitObject->AddComponent<CargoUnit>();
    unit->Trailer = engine::Ref<Trailer>(trailer);
    // In the trailer's frame, the same value the unit was placed at.
    unit->StartPos = resting;
    return unit;
  }
};

}  // namespace game::testing
