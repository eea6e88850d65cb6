// A small car and a hinged trailer with cargo built from engine components, as the game's
// catalogue builds them, for the vehicle tests and the physics benchmark.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/spline/RoadMesh.h"
#include "engine/spline/TrackSpline.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::testing {

// Builds a car, a trailer with loose cargo and a road out of engine components, ready for a
// physics scene. The car has to come first, because MakeTrailer reads its transform, hitch and
// body to place and join the trailer. Parts are child objects that take the parent's tag when they
// are added, so a root is tagged before its parts. The structs returned keep references to the
// pieces that callers drive or measure.
struct TestCar {
  Ref<GameObject> Root;
  Ref<Rigidbody> Body;
  Ref<VehicleController> Vehicle;
  Ref<Transform> Hitch;
  std::vector<Ref<WheelCollider>> Wheels;  // front left, front right, rear left, rear right
};

struct TestTrailer {
  Ref<GameObject> Root;
  Ref<Rigidbody> Body;
  Ref<HingeJoint> Hinge;
  std::vector<Ref<GameObject>> Cargo;
};

inline Ref<GameObject> AddPart(GameObject& parent, const std::string& name, glm::vec3 local) {
  auto part = GameObject::Create(name);
  // Attached before the position is set, so the offset counts in the parent's frame wherever the
  // parent stands.
  part->GetTransform().SetParent(&parent.GetTransform(), false);
  part->GetTransform().SetLocalPosition(local);
  part->SetTag(parent.Tag());
  return part;
}

// Every box gets a child object of its own, so one body can carry several. The offset goes into
// the child's transform and not into the collider's centre.
inline Ref<BoxCollider> AddBox(GameObject& parent, const std::string& name, glm::vec3 local, glm::vec3 size) {
  auto box = AddPart(parent, name, local)->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

inline Ref<WheelCollider> AddWheel(GameObject& parent, const std::string& name, glm::vec3 local) {
  return AddPart(parent, name, local)->AddComponent<WheelCollider>();
}

// The car's origin is on the ground between its wheels when it stands at rest.
inline TestCar MakeCar(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  TestCar car;
  car.Root = GameObject::Create("Car");
  car.Root->SetTag("Player");
  car.Root->GetTransform().SetPositionAndRotation(position, rotation);
  car.Body = car.Root->AddComponent<Rigidbody>();
  car.Body->SetMass(1000.0f);
  // The height of 0.35 is level with the underside of the chassis box (0.6 less half of 0.5). A
  // low centre of mass makes the car harder to tip over in bends.
  car.Body->SetCenterOfMass({0.0f, 0.35f, 0.1f});
  AddBox(*car.Root, "Chassis", {0, 0.6f, 0}, {1.7f, 0.5f, 3.8f});
  AddBox(*car.Root, "Cabin", {0, 1.05f, -0.2f}, {1.4f, 0.45f, 1.8f});
  // The chassis ends at z = -1.9, half of 3.8, so the hitch hangs 0.25 behind it.
  car.Hitch = Ref<Transform>(AddPart(*car.Root, "TrailerConnectPoint", {0, 0.45f, -2.15f})->GetTransform());
  AddPart(*car.Root, "EmptyCameraPlayer", {0, 1.0f, 2.0f});
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Names, places and the four wheel assignments below share one index order. Changing one of them
  // alone would mix up the wheels, and tests that steer wheels 0 and 1 would turn the wrong pair.
  const glm::vec3 places[] = {{-0.8f, 0.53f, 1.25f}, {0.8f, 0.53f, 1.25f}, {-0.8f, 0.53f, -1.25f}, {0.8f, 0.53f, -1.25f}};
  for (int i = 0; i < 4; ++i) car.Wheels.push_back(AddWheel(*car.Root, names[i], places[i]));
  car.Vehicle = car.Root->AddComponent<VehicleController>();
  car.Vehicle->FrontLeftWheel = car.Wheels[0];
  car.Vehicle->FrontRightWheel = car.Wheels[1];
  car.Vehicle->RearLeftWheel = car.Wheels[2];
  car.Vehicle->RearRightWheel = car.Wheels[3];
  return car;
}

// Hitched behind the car where it stands, with `cargoCount` boxes on its bed.
inline TestTrailer MakeTrailer(const TestCar& car, int cargoCount = 8) {
  const glm::vec3 anchor{0, 0.45f, 2.15f};
  TestTrailer trailer;
  trailer.Root = GameObject::Create("Trailer");
  trailer.Root->SetTag("PlayerTrailer");
  Transform& carTransform = car.Root->GetTransform();
  // Puts the trailer's anchor exactly on the hitch: (0, 0.45, -2.15) less (0, 0.45, 2.15) is (0,
  // 0, -4.3), so the trailer stands 4.3 behind the car at the same height. The hinge then starts
  // with no gap to close.
  trailer.Root->GetTransform().SetPositionAndRotation(
      carTransform.TransformPoint(car.Hitch->LocalPosition() - anchor), carTransform.Rotation());
  trailer.Body = trailer.Root->AddComponent<Rigidbody>();
  trailer.Body->SetMass(500.0f);
  trailer.Body->SetCenterOfMass({0, 0.5f, 0});
  AddBox(*trailer.Root, "Bed", {0, 0.6f, 0}, {1.7f, 0.15f, 2.6f});
  AddBox(*trailer.Root, "WallLeft", {-0.8f, 0.85f, 0}, {0.1f, 0.4f, 2.6f});
  AddBox(*trailer.Root, "WallRight", {0.8f, 0.85f, 0}, {0.1f, 0.4f, 2.6f});
  AddBox(*trailer.Root, "WallFront", {0, 0.85f, 1.25f}, {1.7f, 0.4f, 0.1f});
  AddBox(*trailer.Root, "WallBack", {0, 0.85f, -1.25f}, {1.7f, 0.4f, 0.1f});
  AddBox(*trailer.Root, "Drawbar", {0, 0.5f, 1.75f}, {0.2f, 0.1f, 0.9f});
  AddWheel(*trailer.Root, "WheelL", {-0.85f, 0.53f, -0.2f});
  AddWheel(*trailer.Root, "WheelR", {0.85f, 0.53f, -0.2f});
  trailer.Hinge = trailer.Root->AddComponent<HingeJoint>();
  trailer.Hinge->SetAnchor(anchor);
  // The vertical axis lets the trailer swing sideways behind the car.
  trailer.Hinge->SetAxis({0, 1, 0});
  // The hitch is a direct child of the car's root, so its local position is already in the frame
  // of the connected body.
  trailer.Hinge->SetConnectedAnchor(car.Hitch->LocalPosition());
  trailer.Hinge->SetConnectedBody(car.Body);
  for (int i = 0; i < cargoCount; ++i) {
    // Odd units go right and even ones left, with a new row for every pair: unit 5 lands at x =
    // 0.35, z = -0.9 + 0.55 * 2 = 0.2. Eight units fill four rows up to z = 0.75; a fifth row at
    // 1.3 would run into the front wall.
    auto unit = AddPart(*trailer.Root, "Cargo" + std::to_string(i),
                        {(i % 2) ? 0.35f : -0.35f, 0.9f, -0.9f + 0.55f * static_cast<float>(i / 2)});
    // Replaces the trailer's tag, which AddPart has just copied.
    unit->SetTag("Untagged");
    unit->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    unit->AddComponent<Rigidbody>()->SetMass(15.0f);
    trailer.Cargo.push_back(unit);
  }
  return trailer;
}

// A road of chunked triangle meshes along the spline.
inline void MakeRoad(const TrackSpline& spline, float width = 10.0f) {
  RoadMeshSettings settings;
  settings.Width = width;
  for (auto& chunk : RoadMesh::Build(spline, settings)) {
    auto piece = GameObject::Create("Road");
    // The chunk is moved into the mesh data, so it must not be read after this.
    piece->AddComponent<MeshCollider>()->SetMesh(std::make_shared<TriangleMeshData>(std::move(chunk)));
  }
}

}  // namespace engine::testing
