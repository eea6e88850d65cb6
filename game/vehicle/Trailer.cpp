// Hitching the trailer, keeping its cargo list, and setting it down behind the car.
#include "game/vehicle/Trailer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/CargoUnit.h"

namespace game {

namespace {

// Ties a trailer to a car by a hinge at the car's connect point, and can set trailer and cargo
// down there at rest. Awake records each unit's pose relative to the trailer, and PlaceAtHitch
// later rebuilds world poses from those records. SetCar must come before PlaceAtHitch, which reads
// the car without a check.
engine::Transform& ConnectPoint(const CarControllerPhysics& car) {
  engine::Transform* point = car.GetTransform().Find(Trailer::CONNECT_POINT);
  if (!point) throw engine::MissingReferenceError("car " + car.Name() + " has no child " + Trailer::CONNECT_POINT);
  return *point;
}

void StopBody(const engine::Ref<engine::Rigidbody>& body) {
  if (!body) return;
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
}

}  // namespace

// Links both ways, then joins the hinge to the car's body, using the connect point's local
// position as the anchor on the car's side.
void Trailer::SetCar(CarControllerPhysics& car) {
  Car = engine::Ref<CarControllerPhysics>(car);
  car.Trailer = engine::Ref<Trailer>(this);
  Hinge->SetConnectedBody(car.Body);
  Hinge->SetConnectedAnchor(ConnectPoint(car).LocalPosition());
}

// Only the live list shrinks; the recorded pose stays and is skipped later because the unit is no
// longer active.
void Trailer::OnCargoDestroyed(CargoUnit& cargo) { Cargo.Remove(engine::Ref<CargoUnit>(cargo)); }

void Trailer::PlaceAtHitch() {
  engine::Transform& self = GetTransform();
  // Rotation comes first because the anchor offset below is measured with the trailer already
  // turned.
  self.SetRotation(Car->GetTransform().Rotation());
  // For an unrotated, unscaled trailer with its anchor at (0, 0, 2) and the connect point at (5,
  // 0, 10), the trailer lands at (5, 0, 8), which puts the anchor exactly on the point.
  glm::vec3 anchorOffset = Hinge ? self.TransformPoint(Hinge->Anchor()) - self.Position() : glm::vec3(0.0f);
  self.SetPosition(ConnectPoint(*Car).Position() - anchorOffset);
  StopBody(Body);
  // Joining the hinge anew is needless: it keeps its anchors in each body's own frame.
  PlaceCargo();
}

void Trailer::Awake() {
  // Taken once from the full list, so it stays the starting count as cargo is lost; empty entries
  // count too.
  MaxCargoCount = Cargo.Count();
  engine::Transform& self = GetTransform();
  glm::quat inverse = glm::inverse(self.Rotation());
  for (auto& unit : Cargo) {
    if (!unit) continue;
    engine::Transform& cargo = unit->GetTransform();
    // Stored in the trailer's frame, so the pose holds wherever the trailer is put later.
    loadedPoses.push_back({unit, self.InverseTransformPoint(cargo.Position()), inverse * cargo.Rotation()});
  }
}

// Must run after the trailer has its final pose, since each unit's world pose is built from it.
void Trailer::PlaceCargo() const {
  const engine::Transform& self = GetTransform();
  for (const CargoPose& pose : loadedPoses) {
    // Skips units already destroyed and lost ones still showing their broken form.
    if (!pose.Unit || !pose.Unit->IsActive()) continue;
    pose.Unit->GetTransform().SetPositionAndRotation(self.TransformPoint(pose.Position),
                                                     self.Rotation() * pose.Rotation);
    StopBody(pose.Unit->GetGameObject().GetComponent<engine::Rigidbody>());
  }
}

}  // namespace game
