/*
 * Assembles a trailer as a tree of game objects, and the same look as one plain mesh for a
 * showcase. The small static functions for floor height, axle, hitch anchor and cargo positions
 * hold the geometry, and both paths read them, so the physics and the picture agree. Build sets up
 * the root's body, hinge and Trailer component first, then hangs the bed, the wheels and the cargo
 * below it. The cargo step needs the finished Trailer component, because each unit refers to it
 * and is added to its list.
 */
#include "game/content/TrailerBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/content/CarBuilder.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"
#include "game/content/WheelModel.h"
#include "game/objects/Tags.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

using TrailerContent = CatalogueContent::Trailer;
using Cargo = CatalogueContent::Cargo;

constexpr glm::vec3 TYRE{0.12f, 0.12f, 0.13f};
constexpr glm::vec3 HUB{0.7f, 0.7f, 0.72f};
constexpr glm::vec3 DARK{0.2f, 0.2f, 0.22f};

engine::Ref<engine::GameObject> Under(engine::GameObject& parent, const std::string& name, glm::vec3 local = {}) {
  auto child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(local);
  return child;
}

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// Size is the full extent, not the half extent, and Centre is in the trailer's frame; the model
// and the colliders both take the pair unchanged.
struct Box {
  glm::vec3 Size, Centre;
};

// The floor and the four rims, in the trailer's frame.
std::vector<Box> BedBoxes(const TrailerContent& t) {
  glm::vec3 bed = t.BedSize;
  // The rims stand on the floor's top, so their centres are half a rim height above it, while the
  // floor slab hangs below. A wheel radius of 0.35 puts the top at 0.5 and the slab between 0.4
  // and 0.5.
  float top = TrailerBuilder::FloorTop(t), rimY = top + bed.y * 0.5f, rim = TrailerBuilder::RIM_THICKNESS;
  float floorY = top - TrailerBuilder::FLOOR_THICKNESS * 0.5f;
  // Rims are pulled in by half their thickness to keep their outer faces flush with the floor's
  // edge: on a bed 2 wide, the side rims centre at 0.96 and end at 1.0. The side and end rims
  // overlap at the corners.
  return {{{bed.x, TrailerBuilder::FLOOR_THICKNESS, bed.z}, {0, floorY, 0}},
          {{rim, bed.y, bed.z}, {-(bed.x - rim) * 0.5f, rimY, 0}},
          {{rim, bed.y, bed.z}, {(bed.x - rim) * 0.5f, rimY, 0}},
          {{bed.x, bed.y, rim}, {0, rimY, (bed.z - rim) * 0.5f}},
          {{bed.x, bed.y, rim}, {0, rimY, -(bed.z - rim) * 0.5f}}};
}

// The bed, its tongue with the hitch ball and the mudguards, in the trailer's frame.
ModelBuilder BedModel(const TrailerContent& t) {
  ModelBuilder m;
  for (auto& box : BedBoxes(t)) m.Box(box.Size, box.Centre, t.Colour);
  glm::vec3 anchor = TrailerBuilder::HitchAnchor(t);
  float front = t.BedSize.z * 0.5f;
  // The tongue runs from the bed's front edge to the hinge anchor, so its length equals
  // TongueLength and the ball sits exactly where the joint turns.
  m.Box({0.12f, 0.1f, anchor.z - front}, {0, anchor.y, (anchor.z + front) * 0.5f}, DARK);
  m.Add(LowPolyMeshes::Sphere(0.08f, 8, 4), DARK, At(anchor));
  for (float side : {-1.0f, 1.0f})
    m.Box({0.3f, 0.06f, t.WheelRadius * 2.4f}, {side * t.Track * 0.5f, TrailerBuilder::FloorTop(t) + 0.05f, TrailerBuilder::AxleZ(t)},
          DARK);
  return m;
}

void AddBed(engine::GameObject& trailer, const TrailerContent& t) {
  auto bed = Under(trailer, "Bed");
  bed->SetTag(Tags::PLAYER_TRAILER);
  // One collider for each box of the drawn bed. A single box over the whole bed would fill the
  // hollow where the cargo rests.
  for (auto& box : BedBoxes(t)) {
    auto collider = bed->AddComponent<engine::BoxCollider>();
    collider->SetSize(box.Size);
    collider->SetCenter(box.Centre);
    collider->SetFriction(0.9f);
  }
  BedModel(t).AttachTo(*Under(trailer, "Model"), true);
}

void AddWheelModel(ModelBuilder& m, const TrailerContent& t, const glm::mat4& place = glm::mat4(1.0f)) {
  m.Add(LowPolyMeshes::Wheel(t.WheelRadius, 0.2f), TYRE, place);
  // The hub is half the tyre's radius but 0.02 wider, so it shows 0.01 proud on either side
  // instead of vanishing inside the tyre.
  m.Add(LowPolyMeshes::Wheel(t.WheelRadius * 0.5f, 0.22f), HUB, place);
}

void AddWheel(engine::GameObject& trailer, const TrailerContent& t, float totalMass, const std::string& name, float side) {
  float y = CarBuilder::WheelMountHeight(t.WheelRadius);
  auto object = Under(trailer, name, {side * t.Track * 0.5f, y, TrailerBuilder::AxleZ(t)});
  object->SetTag(Tags::PLAYER_TRAILER);
  auto wheel = object->AddComponent<engine::WheelCollider>();
  // Both wheels get the mass of the whole loaded trailer, not half each; the 2 passed beside it
  // matches the two wheels Build adds.
  wheel->Settings = CarBuilder::WheelTuning(totalMass, 2, t.WheelRadius, 0.2f);
  // The mesh needs an object of its own, since WheelModel overwrites that object's pose and must
  // not move the collider's.
  auto model = Under(*object, "Model");
  ModelBuilder m;
  AddWheelModel(m, t);
  m.AttachTo(*model, true);
  model->AddComponent<WheelModel>()->Wheel = wheel;
}

// A cargo unit as loaded, centred at `at` of the model.
void AddCargoModel(ModelBuilder& m, const Cargo& c, glm::vec3 at = {}) {
  glm::vec3 s = c.Size;
  // There is no default case: a new cargo kind needs a branch here and in AddBrokenModel, or its
  // models stay empty.
  switch (c.Kind) {
    case CatalogueContent::CargoKind::Crate:
      m.Box(s, at, c.Colour);
      // The bands are 1% larger than the crate so that their faces don't coincide with its sides
      // and flicker. On a crate 1 high they cover 0.24 to 0.36 above and below the centre.
      m.Box({s.x * 1.01f, s.y * 0.12f, s.z * 1.01f}, at + glm::vec3(0, s.y * 0.3f, 0), c.Colour * 0.7f);
      m.Box({s.x * 1.01f, s.y * 0.12f, s.z * 1.01f}, at - glm::vec3(0, s.y * 0.3f, 0), c.Colour * 0.7f);
      break;
    case CatalogueContent::CargoKind::Barrel:
      m.Add(LowPolyMeshes::Cylinder(s.x * 0.5f, s.y, 10), c.Colour, At(at));
      for (float y : {-0.3f, 0.3f})
        m.Add(LowPolyMeshes::Cylinder(s.x * 0.52f, s.y * 0.08f, 10), DARK, At(at + glm::vec3(0, y * s.y, 0)));
      break;
    case CatalogueContent::CargoKind::Log: {
      // Cylinders stand along y, so a quarter turn about z lays the log across the trailer: Size.x
      // is its length and Size.y its diameter.
      glm::mat4 lying = glm::rotate(At(at), glm::half_pi<float>(), glm::vec3(0, 0, 1));
      m.Add(LowPolyMeshes::Cylinder(s.y * 0.5f, s.x, 8), c.Colour, lying);
      // The paler core is thinner but 0.02 longer, so it shows only as the cut face at both ends.
      m.Add(LowPolyMeshes::Cylinder(s.y * 0.4f, s.x + 0.02f, 8), c.Colour * 1.3f, lying);
      break;
    }
  }
}

void AddIntactModel(engine::GameObject& unit, const Cargo& c) {
  ModelBuilder m;
  AddCargoModel(m, c);
  m.AttachTo(*Under(unit, "Intact"), true);
}

// What is left of a unit that fell, lying on the ground where it came to rest (upright in the
// world, its origin the unit's centre): the planks of a crate, a barrel on its side in its
// spill, a log split in two among its chips.
void AddBrokenCrate(ModelBuilder& m, const Cargo& c, float floor) {
  glm::vec3 s = c.Size;
  // Each entry holds an x and a z offset as shares of the crate's size (spread by 1.6 below), an
  // angle, and a factor on the colour.
  const glm::vec4 planks[] = {{-0.45f, 0.3f, 10.0f, 1.0f}, {0.4f, -0.2f, 75.0f, 0.8f}, {0.1f, 0.5f, 140.0f, 1.0f},
                              {-0.2f, -0.45f, 35.0f, 0.8f}, {0.55f, 0.35f, 100.0f, 1.0f}};
  float thick = std::min(0.07f, s.y * 0.15f);
  for (int i = 0; i < 5; ++i) {
    auto& p = planks[i];
    // Odd planks lie one thickness higher than even ones, so crossing planks rest on each other
    // rather than share a plane. With a thickness of 0.06 the centres are 0.03 and 0.09 above the
    // floor.
    m.Box({s.x * 0.95f, thick, s.z * 0.28f}, {p.x * s.x * 1.6f, floor + thick * (0.5f + (i % 2)), p.y * s.z * 1.6f},
          c.Colour * p.w, p.z);
  }
  m.Box({s.x * 0.35f, s.y * 0.3f, s.z * 0.35f}, {0, floor + s.y * 0.15f, 0}, c.Colour * 0.7f, 20.0f);
}

void AddBrokenBarrel(ModelBuilder& m, const Cargo& c, float floor) {
  glm::vec3 s = c.Size;
  float radius = s.x * 0.5f;
  // The turn about x lays the barrel along z and makes its local z vertical, so the 0.8 scale
  // below flattens its height. Its underside ends 0.05 of the radius above the floor.
  glm::mat4 lying = glm::rotate(At({0.1f, floor + radius * 0.85f, 0}), glm::half_pi<float>(), glm::vec3(1, 0, 0));
  m.Add(LowPolyMeshes::Cylinder(radius, s.y * 0.9f, 7), c.Colour * 0.85f, glm::scale(lying, {1.0f, 1.0f, 0.8f}));
  // The disc has a diameter of 1, so the scale factors are the puddle's width and length directly;
  // y stays at 1 to keep it 0.02 thick.
  glm::mat4 spill = glm::scale(At({-s.x * 0.5f, floor + 0.01f, s.y * 0.7f}), {s.x * 3.2f, 1.0f, s.y * 2.2f});
  m.Add(LowPolyMeshes::Cylinder(0.5f, 0.02f, 10), c.Colour * 0.55f, spill);
  m.Add(LowPolyMeshes::Cylinder(radius * 1.05f, 0.05f, 10), DARK, At({s.x * 0.9f, floor + 0.025f, -s.y * 0.4f}));
}

void AddBrokenLog(ModelBuilder& m, const Cargo& c, float floor) {
  glm::vec3 s = c.Size;
  float radius = s.y * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    // The halves lie apart along x and to opposite sides in z. Adding 0.35 radians (about 20
    // degrees) with the sign of the side raises both outer ends, leaving the broken inner ends
    // low.
    glm::mat4 half = glm::rotate(At({side * s.x * 0.35f, floor + radius * 0.5f, side * radius * 0.8f}),
                                 glm::half_pi<float>() + side * 0.35f, glm::vec3(0, 0, 1));
    m.Add(LowPolyMeshes::Cylinder(radius, s.x * 0.45f, 6), c.Colour, glm::scale(half, {1.0f, 1.0f, 0.55f}));
    m.Add(LowPolyMeshes::Cylinder(radius * 0.8f, s.x * 0.46f, 6), c.Colour * 1.3f, glm::scale(half, {1.0f, 1.0f, 0.5f}));
  }
  // Four chips at x -0.33, -0.11, 0.11 and 0.33, alternating between the two sides of the log.
  for (int i = 0; i < 4; ++i)
    m.Box({0.12f, 0.04f, 0.07f}, {(i - 1.5f) * 0.22f, floor + 0.02f, (i % 2 ? 1.0f : -1.0f) * radius * 1.8f}, c.Colour * 1.3f,
          47.0f * static_cast<float>(i));
}

void AddBrokenModel(engine::GameObject& unit, const Cargo& c) {
  ModelBuilder m;
  // The unit's origin is its centre, so the ground lies half its height below: -0.3 for a unit 0.6
  // high.
  float floor = -c.Size.y * 0.5f;
  switch (c.Kind) {
    case CatalogueContent::CargoKind::Crate: AddBrokenCrate(m, c, floor); break;
    case CatalogueContent::CargoKind::Barrel: AddBrokenBarrel(m, c, floor); break;
    case CatalogueContent::CargoKind::Log: AddBrokenLog(m, c, floor); break;
  }
  auto broken = Under(unit, "Broken");
  m.AttachTo(*broken);
  broken->SetActive(false);
}

void AddCargo(engine::GameObject& trailer, const TrailerContent& t, const engine::Ref<Trailer>& owner) {
  auto positions = TrailerBuilder::CargoPositions(t);
  for (size_t i = 0; i < positions.size(); ++i) {
    auto unit = Under(trailer, "Cargo" + std::to_string(i), positions[i]);
    unit->SetTag(Tags::PLAYER_TRAILER);
    // Every unit has a body of its own, so it can shift on the bed and fall off; its mass is not
    // part of the trailer's body.
    auto body = unit->AddComponent<engine::Rigidbody>();
    body->SetMass(t.Load.Mass);
    body->SetAngularDrag(0.3f);
    auto box = unit->AddComponent<engine::BoxCollider>();
    box->SetSize(t.Load.Size);
    box->SetFriction(0.9f);
    auto cargo = unit->AddComponent<CargoUnit>();
    cargo->Trailer = owner;
    cargo->RewardCoins = t.Load.RewardCoins;
    cargo->StartPos = positions[i];
    AddIntactModel(*unit, t.Load);
    AddBrokenModel(*unit, t.Load);
    owner->Cargo.Add(cargo);
  }
}

}  // namespace

float TrailerBuilder::FloorTop(const TrailerContent& t) { return t.WheelRadius + 0.15f; }

// A bed 3 long puts the axle at -0.3, and Build then sets the centre of mass at 0.05.
float TrailerBuilder::AxleZ(const TrailerContent& t) { return -AXLE_BACK * t.BedSize.z; }

glm::vec3 TrailerBuilder::HitchAnchor(const TrailerContent& t) {
  // Half of FLOOR_THICKNESS below the top, which lines the tongue up with the middle of the floor
  // slab.
  return {0.0f, FloorTop(t) - 0.05f, t.BedSize.z * 0.5f + t.TongueLength};
}

std::vector<glm::vec3> TrailerBuilder::CargoPositions(const TrailerContent& t) {
  glm::vec3 unit = t.Load.Size;
  float inside = t.BedSize.x - 2 * RIM_THICKNESS;
  // A row of n units needs only n - 1 gaps, hence the gap added to the inside width. With 1.84
  // inside and units 0.5 wide, 1.96 / 0.62 gives 3. A unit wider than the bed still gets one
  // column.
  int across = std::max(1, static_cast<int>((inside + CARGO_GAP) / (unit.x + CARGO_GAP)));
  across = std::min(across, t.Load.Count);
  int rows = (t.Load.Count + across - 1) / across;
  float pitchX = unit.x + CARGO_GAP, pitchZ = unit.z + CARGO_GAP;
  // Units start 0.01 above the floor so that their colliders don't begin overlapping the bed's.
  float y = FloorTop(t) + unit.y * 0.5f + 0.01f;
  std::vector<glm::vec3> positions;
  for (int i = 0; i < t.Load.Count; ++i) {
    int row = i / across, column = i % across;
    // A short last row is centred by its own count. Five units, three across, leave two in the
    // second row, at half a pitch left and right of the middle; row 0 is the front one.
    int inRow = std::min(across, t.Load.Count - row * across);
    positions.push_back({(column - (inRow - 1) * 0.5f) * pitchX, y, ((rows - 1) * 0.5f - row) * pitchZ});
  }
  return positions;
}

ModelBuilder TrailerBuilder::Showroom(const TrailerContent& t) {
  ModelBuilder m = BedModel(t);
  // Without suspension here, the wheel centres sit one radius above the ground rather than at the
  // mount height that AddWheel uses.
  for (float side : {-1.0f, 1.0f}) AddWheelModel(m, t, At({side * t.Track * 0.5f, t.WheelRadius, AxleZ(t)}));
  for (glm::vec3 at : CargoPositions(t)) AddCargoModel(m, t.Load, at);
  return m;
}

engine::Ref<Trailer> TrailerBuilder::Build(const TrailerContent& content, int index) {
  auto trailer = engine::GameObject::Create("Trailer" + std::to_string(index));
  // Switched off before the first component is added, so the whole tree is put together under an
  // inactive root.
  trailer->SetActive(false);
  trailer->SetTag(Tags::PLAYER_TRAILER);
  trailer->GetTransform().SetPositionAndRotation(content.StartPosition, content.StartRotation);
  auto body = trailer->AddComponent<engine::Rigidbody>();
  body->SetMass(content.Mass);
  body->SetAngularDrag(0.5f);
  // Its weight a little ahead of the axle, on the hitch: a trailer balanced on its axle
  // sways from side to side behind a long car.
  body->SetCenterOfMass({0, FloorTop(content) - 0.1f, AxleZ(content) + TONGUE_WEIGHT_AHEAD});
  auto hinge = trailer->AddComponent<engine::HingeJoint>();
  hinge->SetAnchor(HitchAnchor(content));
  hinge->SetAxis({0, 1, 0});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-HITCH_LIMIT, HITCH_LIMIT});
  auto unit = trailer->AddComponent<Trailer>();
  unit->Body = body;
  unit->Hinge = hinge;
  AddBed(*trailer, content);
  // The wheels are tuned for the full load, though the body above carries only the empty mass: 200
  // with four units of 50 gives 400.
  float cargoMass = content.Load.Mass * static_cast<float>(content.Load.Count);
  AddWheel(*trailer, content, content.Mass + cargoMass, "WheelL", -1.0f);
  AddWheel(*trailer, content, content.Mass + cargoMass, "WheelR", 1.0f);
  AddCargo(*trailer, content, unit);
  return unit;
}

}  // namespace game
