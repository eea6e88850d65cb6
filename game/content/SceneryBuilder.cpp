/*
 * Turns a list of scenery items into objects along the road. Build sends drifting kinds to
 * BuildEmitter and the others to BuildProp, after Blocks has turned away scattered props that
 * would reach a road. BuildProp hangs still parts under a Block for merging and turning parts
 * under a separate Group. Paths must be given through KeepClearOf before Build, which reads them
 * as it goes. An item's place in the list seeds its shape, so reordering the list changes how
 * props look.
 */
#include "game/content/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/Palette.h"
#include "game/content/SceneryProps.h"
#include "game/objects/ClusterEmitter.h"
#include "game/objects/CombineChildren.h"
#include "game/objects/RotateObject.h"

namespace game {

namespace {

using Kind = PatternContent::SceneryKind;
using Item = PatternContent::Scenery;

// Indexed by the enum's value, so the order must follow SceneryKind; the assert below checks only
// the count, and only while Smoke is the last kind.
const char* const NAMES[] = {"Tree",   "Pine",      "Rock",    "House",  "Bush",     "Fence",      "HayBale",
                             "Barn",   "Silo",      "Windmill", "Turbine", "Palm",    "Cactus",     "Mesa",
                             "Snowman", "Container", "Crane",   "Lamp",   "Heap",     "Parasol",    "Lighthouse",
                             "Flowers", "Patch",     "Water",   "Clouds", "Snow",     "Leaves",     "Smoke"};

static_assert(std::size(NAMES) == static_cast<size_t>(Kind::Smoke) + 1, "a name for every kind");

std::string NameOf(Kind kind) { return NAMES[static_cast<int>(kind)]; }

engine::Ref<engine::GameObject> Under(engine::GameObject& parent, const std::string& name) {
  auto child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  return child;
}

// How each drifting kind moves: its pool, the seconds between spawns, the seconds a cluster
// lives, its speed along the emitter's forward axis, its scale and spawn radius ranges.
struct Drift {
  int Pool;
  float SpawnRate, LifeTime, Speed;
  glm::vec2 Size, Radius;
};

Drift DriftOf(Kind kind) {
  switch (kind) {
    case Kind::Clouds: return {4, 6.0f, 60.0f, 1.2f, {0.8f, 1.5f}, {0.0f, 10.0f}};
    case Kind::Snow: return {3, 2.2f, 7.5f, 2.2f, {0.9f, 1.2f}, {0.0f, 14.0f}};
    case Kind::Leaves: return {3, 2.0f, 6.5f, 1.5f, {0.9f, 1.2f}, {0.0f, 12.0f}};
    default: return {5, 1.0f, 5.0f, 1.8f, {0.7f, 1.4f}, {0.0f, 1.5f}};
  }
}

// The share of the screen's height the HUD's counters take at its top (a fifth of a 9:16
// screen at most, a little more on a wide one, where the HUD draws larger):
// clouds, high in the sky, would drift across them.
constexpr float HUD_BAND = 0.25f;
// Metres a cloud's shadow lies above the ground, over the road's crown and its bumps' feet.
constexpr float SHADOW_LIFT = 0.15f;

// Clamping share keeps the nearest point between the segment's ends. For p (3, 4), a (0, 0) and b
// (10, 0) share is 0.3 and the distance 4. Equal ends would divide by zero, so share is then 0.
float Distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float share = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * share));
}

}  // namespace

// The fallback sizes must match those in SceneryProps' Fence, Patch and Water, or rows would be
// tested against another size than the one built. Water adds 1.5 for the rim drawn round it.
float SceneryBuilder::Footprint(const Item& item) {
  switch (item.Kind) {
    case Kind::House: return 4.5f;
    case Kind::Barn: return 7.0f;
    case Kind::Windmill: return 5.0f;
    case Kind::Mesa: return 10.0f;
    case Kind::Heap: return 5.0f;
    case Kind::Container: return 3.5f;
    case Kind::Palm: return 3.0f;
    case Kind::Fence: return item.Size.z > 0.0f ? item.Size.z * 0.5f : 6.0f;
    case Kind::Patch: return std::max(item.Size.x > 0.0f ? item.Size.x : 20.0f, item.Size.z > 0.0f ? item.Size.z : 30.0f) * 0.5f;
    case Kind::Water: return std::max(item.Size.x > 0.0f ? item.Size.x : 24.0f, item.Size.z > 0.0f ? item.Size.z : 34.0f) * 0.5f + 1.5f;
    case Kind::Tree: case Kind::Pine: return 1.8f;
    case Kind::Turbine: case Kind::Silo: case Kind::Lighthouse: case Kind::Crane: return 2.0f;
    default: return 0.8f;  // small props: bushes, rocks, bales, flowers, lamps and the like
  }
}

// Distances are flat, ignoring height. With a half width of 4, a tree at scale 1 needs 4 + 2.5 +
// 0.5 + 1.8 = 8.8 metres from the centre line.
bool SceneryBuilder::Blocks(glm::vec3 point, float radius) const {
  auto nearest = frame.Spline().Project(point, 0.0, 1.0);
  glm::vec2 p(point.x, point.z);
  float clear = frame.HalfWidth() + RoadFrame::VERGE + ROAD_CLEARANCE + radius;
  if (glm::length(p - glm::vec2(nearest.Position.x, nearest.Position.z)) < clear) return true;
  for (auto& path : paths)
    for (size_t i = 1; i < path.size(); ++i)
      if (Distance(p, {path[i - 1].x, path[i - 1].z}, {path[i].x, path[i].z}) < PATH_HALF_WIDTH + radius) return true;
  return false;
}

engine::GameObject& SceneryBuilder::Group(const std::string& name) {
  auto& group = groups[name];
  if (!group) group = Under(parent, name);
  return *group;
}

engine::GameObject& SceneryBuilder::Block(float percent) {
  // Percent is a share of the whole: 0.55 of a 400 metre road is 220 metres, block 2.
  int index = static_cast<int>(percent * frame.Spline().Length() / BLOCK_LENGTH);
  auto& block = blocks[index];
  if (!block) {
    block = Under(parent, "SceneryBlock" + std::to_string(index));
    block->AddComponent<CombineChildren>();
  }
  return *block;
}

void SceneryBuilder::Build(const std::vector<Item>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (SceneryProps::Drifts(item.Kind)) {
      BuildEmitter(item, static_cast<int>(i));
      continue;
    }
    // Only scattered props can be dropped; any other stays even on the road. The index still
    // counts dropped items, so the rest keep their seeds and names.
    if (item.Scattered && Blocks(frame.Place(item.At).Position, Footprint(item) * item.Scale)) continue;
    BuildProp(item, static_cast<int>(i));
  }
}

void SceneryBuilder::BuildProp(const Item& item, int index) {
  // Steps of 7 keep this prop's seed + 1 and seed + 2, used for its further rocks, apart from the
  // next prop's seeds.
  auto seed = static_cast<unsigned>(index * 7 + 3);
  auto parts = SceneryProps::Build(item, look, seed);
  auto pose = frame.Place(item.At);
  std::string name = NameOf(item.Kind) + std::to_string(index);
  auto prop = Under(Block(item.At.Percent), name);
  prop->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
  prop->GetTransform().SetLocalScale(glm::vec3(item.Scale));
  parts.Still.AttachTo(*prop);
  if (!parts.Spins) return;
  // Turning parts stay out of the merged blocks.
  auto holder = Under(Group("Spinners"), name);
  // The holder repeats the prop's pose and scale, as it hangs outside the prop and inherits
  // neither.
  holder->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
  holder->GetTransform().SetLocalScale(glm::vec3(item.Scale));
  // The tilt sits on a mount of its own, so the spinner's local rotation holds nothing but its
  // turning.
  auto mount = Under(*holder, "Mount");
  mount->GetTransform().SetLocalPosition(parts.SpinnerAt);
  mount->GetTransform().SetLocalRotation(engine::Euler(parts.SpinnerTilt));
  auto spinner = Under(*mount, "Spinner");
  // A start angle from the seed keeps neighbouring wheels from turning in step.
  spinner->GetTransform().SetLocalRotation(engine::Euler(0.0f, 360.0f * SceneryProps::Noise(seed, 0, 1), 0.0f));
  parts.Spinner.AttachTo(*spinner);
  spinner->AddComponent<RotateObject>()->RotationSpeed = parts.SpinSpeed;
}

void SceneryBuilder::BuildEmitter(const Item& item, int index) {
  auto pose = frame.Place(item.At);
  auto emitter = Under(Group("Weather"), NameOf(item.Kind) + std::to_string(index));
  glm::vec3 at = pose.Position + glm::vec3(0, item.Height, 0);
  // Clusters leave along the emitter's forward axis: clouds to the right across the road unless
  // yawed, smoke straight up, snow and leaves straight down.
  glm::quat facing = item.Kind == Kind::Clouds ? pose.Rotation * engine::Euler(0.0f, 90.0f, 0.0f)
                     : item.Kind == Kind::Smoke ? engine::Euler(-90.0f, 0.0f, 0.0f)
                                                : engine::Euler(90.0f, 0.0f, 0.0f);
  emitter->GetTransform().SetPositionAndRotation(at, facing);
  auto drifts = emitter->AddComponent<ClusterEmitter>();
  for (unsigned t = 0; t < 2; ++t) {
    auto cluster = Under(*emitter, "Cluster" + std::to_string(t));
    SceneryProps::Cluster(item.Kind, look, static_cast<unsigned>(index) * 5 + t).AttachTo(*cluster);
    cluster->SetActive(false);
    drifts->Clusters.Add(engine::Ref<engine::Transform>(cluster->GetTransform()));
  }
  Drift d = DriftOf(item.Kind);
  drifts->MaxClusters = d.Pool;
  drifts->SpawnRate = d.SpawnRate;
  drifts->LifeTime = d.LifeTime;
  // The item's scale stretches speed, size and spawn radius but not pool or timing: clouds at
  // scale 2 get speed 2.4 and radius 0 to 20.
  drifts->ClusterAcceleration = d.Speed * item.Scale;
  drifts->Size = d.Size * item.Scale;
  drifts->Shape = d.Radius * item.Scale;
  if (item.Kind == Kind::Clouds) {
    drifts->ClearOfTop = HUD_BAND;
    // Seen from the driving camera the sky is a sliver under the HUD's band: the clouds show
    // by their shadows passing over the fields and the road.
    auto shadow = Under(*emitter, "Shadow");
    SceneryProps::CloudShadow(static_cast<unsigned>(index)).AttachTo(*shadow)->SetSharedMaterial(Palette::Shade());
    shadow->SetActive(false);
    drifts->Shadow = engine::Ref<engine::Transform>(shadow->GetTransform());
    // The emitter hangs Height above the ground, so the drop ends SHADOW_LIFT above it: from 30
    // metres it is 29.85.
    drifts->ShadowDrop = item.Height - SHADOW_LIFT;
  }
}

}  // namespace game
