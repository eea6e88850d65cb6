/*
 * Turns a catalogue entry into either a drivable car or a plain model for a picture of it. Both
 * draw the body and the wheels with the same helpers and take wheel positions from one table, so
 * the picture matches the car in play. Heights are measured from the car's origin, which lies at
 * ground level once the suspension has settled. The drivable car adds box colliders, sprung
 * wheels, and engine and brake settings. Its brakes are tuned from inputs held by the car
 * controller, so that controller has to exist first.
 */
#include "game/content/CarBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"
#include "game/content/WheelModel.h"
#include "game/objects/Tags.h"
#include "game/vehicle/CameraController.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

using Car = CatalogueContent::Car;
using Style = CatalogueContent::BodyStyle;

constexpr float GRAVITY = 9.81f;
constexpr glm::vec3 TYRE{0.12f, 0.12f, 0.13f};
constexpr glm::vec3 HUB{0.7f, 0.7f, 0.72f};
constexpr glm::vec3 TRIM{0.15f, 0.15f, 0.17f};
constexpr glm::vec3 HEADLIGHT{1.0f, 0.95f, 0.7f};
constexpr glm::vec3 TAILLIGHT{0.85f, 0.1f, 0.1f};

// The body's proportions: the lower body's share of the height, and the glass house's
// share of the length and where along the car it sits (shares of the length, + forward).
struct Shape {
  float LowerShare;
  float CabinLength;
  float CabinCentre;
};

// Each cabin has to stay within half the length of the centre, or glass and collider would
// overhang the body. The truck's spans 0.34 ± 0.13, so 0.21 to 0.47 of the length ahead of the
// middle. The last return serves a value outside the listed styles.
Shape ShapeOf(Style style) {
  switch (style) {
    case Style::Hatch: return {0.48f, 0.58f, -0.14f};
    case Style::Sedan: return {0.5f, 0.44f, -0.04f};
    case Style::Pickup: return {0.5f, 0.3f, 0.08f};
    case Style::Van: return {0.45f, 0.82f, -0.08f};
    case Style::Sports: return {0.52f, 0.36f, -0.1f};
    case Style::Jeep: return {0.5f, 0.56f, -0.1f};
    case Style::Bus: return {0.4f, 0.9f, -0.03f};
    case Style::Truck: return {0.45f, 0.26f, 0.34f};
    case Style::Buggy: return {0.4f, 0.42f, -0.05f};
  }
  return {0.5f, 0.5f, 0.0f};
}

struct Frame {
  float Bottom, LowerTop, Top;
};

// The underside hangs a little below the wheel centres, and the style's share divides what is left
// up to the full height. With a wheel radius of 0.35, a height of 1.5 and a share of 0.5, the body
// runs from 0.28 to 0.89 and the cabin from there to 1.5.
Frame FrameOf(const Car& car) {
  float bottom = car.WheelRadius * 0.8f;
  float lowerTop = bottom + (car.Size.y - bottom) * ShapeOf(car.Style).LowerShare;
  return {bottom, lowerTop, car.Size.y};
}

engine::Ref<engine::GameObject> Under(engine::GameObject& parent, const std::string& name, glm::vec3 local = {}) {
  auto child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(local);
  return child;
}

// The top 0.1 m is kept for the roof slab, so glass and roof together end exactly at the frame's
// top. The cabin space must be taller than 0.1 m, or the glass gets no height.
void AddCabin(ModelBuilder& m, const Car& car, const Frame& f, float length, float centre) {
  float glassHeight = f.Top - f.LowerTop - 0.1f;
  m.Box({car.Size.x * 0.86f, glassHeight, length}, {0, f.LowerTop + glassHeight * 0.5f, centre}, car.CabinColour);
  m.Box({car.Size.x * 0.9f, 0.1f, length * 0.96f}, {0, f.Top - 0.05f, centre}, car.Colour);
}

void AddStyleDetails(ModelBuilder& m, const Car& car, const Frame& f) {
  float l = car.Size.z, w = car.Size.x;
  switch (car.Style) {
    case Style::Pickup:
      for (float side : {-1.0f, 1.0f})
        m.Box({0.08f, 0.35f, l * 0.42f}, {side * (w * 0.5f - 0.04f), f.LowerTop + 0.17f, -l * 0.27f}, car.Colour);
      break;
    case Style::Sports:
      m.Box({w * 0.9f, 0.06f, 0.3f}, {0, f.LowerTop + 0.25f, -l * 0.45f}, TRIM);
      break;
    case Style::Jeep:
      // The quarter turn about the vertical points the spare wheel's axle along the car. Its
      // centre sits 0.12 m behind the tail and half its width is 0.11 m, which leaves a 1 cm gap
      // to the body.
      m.Add(LowPolyMeshes::Wheel(car.WheelRadius * 0.9f, 0.22f), TYRE,
            glm::rotate(glm::translate(glm::mat4(1.0f), {0, f.LowerTop, -l * 0.5f - 0.12f}), glm::half_pi<float>(), {0, 1, 0}));
      break;
    case Style::Truck:
      // The cargo box reaches from 0.49 of the length behind the middle to 0.15 ahead of it, clear
      // of the cab that starts at 0.21. It rises 0.2 m above the cab roof.
      m.Box({w, f.Top - f.LowerTop + 0.2f, l * 0.64f}, {0, (f.Top + f.LowerTop) * 0.5f + 0.1f, -l * 0.17f}, car.CabinColour * 1.6f);
      break;
    case Style::Buggy:
      for (float side : {-1.0f, 1.0f})
        for (float z : {-0.12f, 0.22f})
          m.Box({0.07f, f.Top - f.LowerTop, 0.07f}, {side * w * 0.4f, (f.Top + f.LowerTop) * 0.5f, z * l}, TRIM);
      break;
    default:
      break;
  }
}

ModelBuilder BodyModel(const Car& content) {
  Frame f = FrameOf(content);
  Shape s = ShapeOf(content.Style);
  float l = content.Size.z, w = content.Size.x;
  ModelBuilder m;
  m.Box({w, f.LowerTop - f.Bottom, l}, {0, (f.Bottom + f.LowerTop) * 0.5f, 0}, content.Colour);
  if (content.Style != Style::Buggy) AddCabin(m, content, f, l * s.CabinLength, l * s.CabinCentre);
  else m.Box({w * 0.6f, 0.3f, l * 0.3f}, {0, f.LowerTop + 0.15f, -l * 0.1f}, content.CabinColour);
  AddStyleDetails(m, content, f);
  for (float side : {-1.0f, 1.0f}) {
    // Lamps are 0.05 m thick and centred 0.02 m beyond the end face, so they sink 5 mm into the
    // body and show no gap.
    m.Box({0.3f, 0.14f, 0.05f}, {side * w * 0.34f, f.LowerTop - 0.12f, l * 0.5f + 0.02f}, HEADLIGHT);
    m.Box({0.26f, 0.12f, 0.05f}, {side * w * 0.36f, f.LowerTop - 0.12f, -l * 0.5f - 0.02f}, TAILLIGHT);
  }
  m.Box({w * 1.02f, 0.16f, 0.14f}, {0, f.Bottom + 0.08f, l * 0.5f}, TRIM);
  m.Box({w * 1.02f, 0.16f, 0.14f}, {0, f.Bottom + 0.08f, -l * 0.5f}, TRIM);
  return m;
}

void AddWheelModel(ModelBuilder& m, const Car& content, const glm::mat4& place = glm::mat4(1.0f)) {
  m.Add(LowPolyMeshes::Wheel(content.WheelRadius, content.WheelWidth), TYRE, place);
  // The hub is 0.02 m wider than the tyre, so it stands out 1 cm on each side instead of vanishing
  // inside it.
  m.Add(LowPolyMeshes::Wheel(content.WheelRadius * 0.55f, content.WheelWidth + 0.02f), HUB, place);
}

// Where each wheel's centre sits on the car, named front/rear and left/right.
struct WheelPlace {
  const char* Name;
  glm::vec3 At;
};

// Build picks these entries by index, so the order front left, front right, rear left, rear right
// must hold. Forward is +z and right is +x.
std::array<WheelPlace, 4> WheelPlaces(const Car& content, float height) {
  float x = content.Track * 0.5f, z = content.WheelBase * 0.5f;
  return {{{"WheelFL", {-x, height, z}},
           {"WheelFR", {x, height, z}},
           {"WheelRL", {-x, height, -z}},
           {"WheelRR", {x, height, -z}}}};
}

void AddColliders(engine::GameObject& car, const Car& content) {
  Frame f = FrameOf(content);
  Shape s = ShapeOf(content.Style);
  auto lower = Under(car, "BodyCollider");
  lower->SetTag(Tags::PLAYER);
  auto box = lower->AddComponent<engine::BoxCollider>();
  box->SetSize({content.Size.x, f.LowerTop - f.Bottom, content.Size.z});
  box->SetCenter({0, (f.Bottom + f.LowerTop) * 0.5f, 0});
  auto upper = Under(car, "CabinCollider");
  upper->SetTag(Tags::PLAYER);
  auto cabin = upper->AddComponent<engine::BoxCollider>();
  // A truck gets one long upper box over cab and cargo alike, where the cabin's own share would
  // leave the cargo without a collider. The buggy draws no glass house but still gets an upper box
  // from its shares.
  float length = content.Size.z * (content.Style == Style::Truck ? 0.95f : s.CabinLength);
  float centre = content.Size.z * (content.Style == Style::Truck ? 0.0f : s.CabinCentre);
  cabin->SetSize({content.Size.x * 0.88f, f.Top - f.LowerTop, length});
  cabin->SetCenter({0, (f.Top + f.LowerTop) * 0.5f, centre});
}

engine::Ref<engine::WheelCollider> AddWheel(engine::GameObject& car, const Car& content, const std::string& name,
                                            glm::vec3 at) {
  auto object = Under(car, name, at);
  object->SetTag(Tags::PLAYER);
  auto wheel = object->AddComponent<engine::WheelCollider>();
  // The 4 must match the number of wheels Build adds, since each spring is sized for its share of
  // the mass.
  wheel->Settings = CarBuilder::WheelTuning(content.Mass, 4, content.WheelRadius, content.WheelWidth);
  auto model = Under(*object, "Model");
  ModelBuilder m;
  AddWheelModel(m, content);
  m.AttachTo(*model, true);
  model->AddComponent<WheelModel>()->Wheel = wheel;
  return wheel;
}

}  // namespace

engine::WheelSettings CarBuilder::WheelTuning(float mass, int wheels, float radius, float width) {
  engine::WheelSettings s;
  float load = mass * GRAVITY / static_cast<float>(wheels);
  s.Radius = radius;
  s.SuspensionDistance = SUSPENSION_TRAVEL;
  // At rest the spring force equals the load at SAG of the travel. For 1000 kg on four wheels the
  // load is 2452.5 N over 0.1 m, giving 24525 N/m, and the damper comes to about 2230 N·s/m.
  s.Spring = load / (SAG * SUSPENSION_TRAVEL);
  s.Damper = DAMPING_RATIO * 2.0f * std::sqrt(s.Spring * mass / static_cast<float>(wheels));
  s.Mass = 8.0f + 40.0f * radius * width;
  return s;
}

// The wheel object sits higher than the radius by the travel still unused at rest. A radius of
// 0.35 gives 0.35 + 0.25 × 0.6 = 0.5 m.
float CarBuilder::WheelMountHeight(float radius) { return radius + SUSPENSION_TRAVEL * (1.0f - SAG); }

engine::VehicleSettings CarBuilder::EngineTuning(const Car& car, float brakeInput, float handbrakeInput) {
  engine::VehicleSettings settings;
  float scale = car.EngineTorque / REFERENCE_TORQUE;
  for (auto& point : settings.TorqueCurve) {
    float radiansPerSecond = point.Rpm * glm::two_pi<float>() / 60.0f;
    // Torque is power over angular speed, so 100 kW at 6000 rpm (628 rad/s) allows about 159 N·m.
    // A point at zero rpm has no such limit, and skipping the division there leaves just the
    // scaled torque.
    float powerCap = radiansPerSecond > 0.0f ? car.EnginePower * 1000.0f / radiansPerSecond : point.Torque * scale;
    point.Torque = std::min(point.Torque * scale, powerCap);
  }
  // Four wheels take the brake, the two rear ones the handbrake as well, in the proportion of
  // the engine's own defaults.
  float handbrakeShare = settings.HandbrakeTorque / settings.BrakeTorque;
  float units = 4.0f * std::max(brakeInput, 0.0f) + 2.0f * handbrakeShare * std::max(handbrakeInput, 0.0f);
  float force = BRAKING * car.Mass;
  // Solves for the per-wheel torque whose sum over the wheels, divided by the radius, gives the
  // wanted force. With 1000 kg, radius 0.35, share 2 and inputs 1 and 0.5, units are 4 + 2 = 6 and
  // the torque is 6500 × 0.35 / 6 ≈ 379 N·m. With both inputs at zero the default stays, which
  // avoids dividing by zero. The share has to be taken before this line overwrites the brake
  // torque.
  settings.BrakeTorque = units > 0.0f ? force * car.WheelRadius / units : settings.BrakeTorque;
  settings.HandbrakeTorque = settings.BrakeTorque * handbrakeShare;
  return settings;
}

engine::Ref<CarControllerPhysics> CarBuilder::Build(const Car& content, int index) {
  auto car = engine::GameObject::Create("Car" + std::to_string(index));
  car->SetActive(false);
  car->SetTag(Tags::PLAYER);
  car->GetTransform().SetPositionAndRotation(content.StartPosition, content.StartRotation);
  auto body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(content.Mass);
  body->SetDrag(0.02f);
  body->SetAngularDrag(0.6f);
  body->SetCenterOfMass({0, content.WheelRadius * 1.1f, content.Size.z * 0.04f});
  auto controller = car->AddComponent<CarControllerPhysics>();
  auto vehicle = car->AddComponent<engine::VehicleController>();
  // The torques are worked out once, from the controller's inputs at this moment; changing those
  // inputs later changes how hard the car brakes.
  vehicle->Settings = EngineTuning(content, controller->BrakeCoof, controller->HandbrakeCoof);
  controller->Body = body;
  controller->VehiclePhysics = vehicle;
  controller->maxSteerAngle = content.MaxSteerAngle;

  AddColliders(*car, content);
  auto wheels = WheelPlaces(content, WheelMountHeight(content.WheelRadius));
  vehicle->FrontLeftWheel = AddWheel(*car, content, wheels[0].Name, wheels[0].At);
  vehicle->FrontRightWheel = AddWheel(*car, content, wheels[1].Name, wheels[1].At);
  vehicle->RearLeftWheel = AddWheel(*car, content, wheels[2].Name, wheels[2].At);
  vehicle->RearRightWheel = AddWheel(*car, content, wheels[3].Name, wheels[3].At);
  BodyModel(content).AttachTo(*Under(*car, "Model"), true);
  Under(*car, Trailer::CONNECT_POINT, content.Hitch);
  Under(*car, CameraController::CAMERA_AIM, content.CameraAim);
  return controller;
}

ModelBuilder CarBuilder::Showroom(const Car& content) {
  ModelBuilder m = BodyModel(content);
  // Nothing compresses a spring here, so the wheels are placed at their settled height, one radius
  // above the ground.
  for (const WheelPlace& wheel : WheelPlaces(content, content.WheelRadius))
    AddWheelModel(m, content, glm::translate(glm::mat4(1.0f), wheel.At));
  return m;
}

}  // namespace game
