/*
 * Models each scenery kind from a few coloured low-poly shapes, in metres, with the origin on the
 * ground and +z along the road before the placement's yaw. Build switches on the kind and passes
 * on the builder for still parts, or the whole Parts where something turns. Drifting kinds get
 * nothing there; Cluster models them, and CloudShadow the shade under clouds. Variation comes from
 * Noise, a pure function of its numbers, so the same item, look and seed give the same shapes.
 * Where Main is called, the item's own colour wins over the fallback.
 */
#include "game/content/SceneryProps.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "game/content/LowPolyMeshes.h"

namespace game {

namespace {

using Kind = PatternContent::SceneryKind;
using Look = PatternContent::Look;
using Item = PatternContent::Scenery;
using Parts = SceneryProps::Parts;

constexpr glm::vec3 WHITE{0.94f, 0.94f, 0.92f};
constexpr glm::vec3 SNOW{0.96f, 0.97f, 1.0f};
constexpr glm::vec3 CLOUD_SHADOW{0.04f, 0.06f, 0.12f};
constexpr glm::vec3 DARK{0.2f, 0.2f, 0.22f};
constexpr glm::vec3 GLASS{0.35f, 0.5f, 0.65f};
constexpr glm::vec3 DOOR{0.4f, 0.26f, 0.18f};
constexpr glm::vec3 STRAW{0.88f, 0.74f, 0.38f};
constexpr glm::vec3 CACTUS{0.35f, 0.6f, 0.3f};
constexpr glm::vec3 BARN{0.7f, 0.2f, 0.16f};
constexpr glm::vec3 TIN{0.34f, 0.33f, 0.34f};
constexpr glm::vec3 SMOKE{0.5f, 0.5f, 0.53f};
constexpr glm::vec3 CONTAINERS[] = {{0.72f, 0.27f, 0.18f}, {0.18f, 0.39f, 0.66f}, {0.25f, 0.54f, 0.29f}, {0.85f, 0.51f, 0.17f}};

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// The shape turns about its own origin first and is then moved, so p is where that origin ends up.
glm::mat4 Turned(glm::vec3 p, float degrees, glm::vec3 axis) { return glm::rotate(At(p), glm::radians(degrees), axis); }
// Factors above 1 lighten, and the cap keeps a channel in range: 0.9 by 1.2 gives 1, not 1.08.
glm::vec3 Shade(glm::vec3 c, float f) { return glm::min(c * f, glm::vec3(1.0f)); }
glm::vec3 Main(const Item& item, glm::vec3 fallback) { return item.HasColour ? item.Colour : fallback; }
float Random(unsigned seed, unsigned salt) { return SceneryProps::Noise(seed, salt, 7); }
// -1..1
float Spread(unsigned seed, unsigned salt) { return 2.0f * Random(seed, salt) - 1.0f; }

// An eight-sided snowflake, shared by every cluster.
std::shared_ptr<engine::Mesh> Flake() {
  static const auto flake = [] {
    const float r = 0.14f;
    glm::vec3 top(0, r, 0), bottom(0, -r, 0), ring[] = {{r, 0, 0}, {0, 0, r}, {-r, 0, 0}, {0, 0, -r}};
    std::vector<glm::vec3> corners;
    // Each quarter adds an upper and a lower triangle, 24 corners in all; % 4 closes the ring. The
    // lower one takes its ring corners in reverse, so both wind the same way seen from outside.
    for (int i = 0; i < 4; ++i) corners.insert(corners.end(), {top, ring[i], ring[(i + 1) % 4], bottom, ring[(i + 1) % 4], ring[i]});
    return LowPolyMeshes::Faceted(corners, glm::vec3(0));
  }();
  return flake;
}

void Tree(ModelBuilder& m, const Item& item, const Look& look, unsigned seed) {
  glm::vec3 leaves = Main(item, look.Leaves);
  m.Add(LowPolyMeshes::Cylinder(0.22f, 2.2f, 6), look.Bark, At({0, 1.1f, 0}));
  m.Add(LowPolyMeshes::Rock(1.6f, 1.1f, seed), leaves, At({0, 2.0f, 0}));
  m.Add(LowPolyMeshes::Rock(1.1f, 1.0f, seed + 1), leaves, At({0.3f, 3.2f, 0.2f}));
}

// Each cone starts below the tip of the one under it, at 2.4 against 3.6 and at 3.6 against 4.6,
// so the tiers close into one crown.
void Pine(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec3 needles = Main(item, look.Needles);
  m.Add(LowPolyMeshes::Cylinder(0.2f, 1.2f, 6), look.Bark, At({0, 0.6f, 0}));
  m.Add(LowPolyMeshes::Cone(1.7f, 2.6f, 7), needles, At({0, 1.0f, 0}));
  m.Add(LowPolyMeshes::Cone(1.3f, 2.2f, 7), needles, At({0, 2.4f, 0}));
  // Snow wins here even over the item's own colour.
  m.Add(LowPolyMeshes::Cone(0.9f, 1.8f, 7), look.Snowy ? SNOW : needles, At({0, 3.6f, 0}));
}

void Rock(ModelBuilder& m, const Item& item, const Look& look, unsigned seed) {
  m.Add(LowPolyMeshes::Rock(1.0f, 0.7f, seed), Main(item, look.Stone));
  if (look.Snowy) m.Add(LowPolyMeshes::Rock(0.7f, 0.35f, seed + 2), SNOW, At({0, 0.42f, 0}));
}

void House(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec3 walls(5.0f, 3.0f, 6.0f);
  m.Box(walls, {0, walls.y * 0.5f, 0}, Main(item, look.Wall));
  m.Add(LowPolyMeshes::Roof({walls.x + 0.6f, 2.0f, walls.z + 0.6f}), look.Snowy ? SNOW : look.Roof, At({0, walls.y, 0}));
  m.Box({0.6f, 1.4f, 0.6f}, {1.4f, walls.y + 1.4f, -1.2f}, look.Roof);
  // Centred 0.03 past the wall, the door's 0.1 of depth runs from 2.98 to 3.08. Its front is thus
  // never level with the wall's face, where the two would flicker.
  m.Box({1.0f, 2.0f, 0.1f}, {0, 1.0f, walls.z * 0.5f + 0.03f}, DOOR);
  for (float side : {-1.0f, 1.0f}) {
    m.Box({0.9f, 0.9f, 0.1f}, {side * 1.6f, 1.8f, walls.z * 0.5f + 0.03f}, GLASS);
    m.Box({0.1f, 0.9f, 1.2f}, {side * (walls.x * 0.5f + 0.03f), 1.8f, 0}, GLASS);
  }
}

void Bush(ModelBuilder& m, const Item& item, const Look& look, unsigned seed) {
  glm::vec3 leaves = Shade(Main(item, look.Leaves), 0.85f);
  m.Add(LowPolyMeshes::Rock(0.9f, 0.75f, seed), leaves);
  m.Add(LowPolyMeshes::Rock(0.6f, 0.8f, seed + 1), leaves, At({0.6f, 0.1f, 0.3f}));
}

void Fence(ModelBuilder& m, const Item& item, const Look& look) {
  float length = item.Size.z > 0.0f ? item.Size.z : 12.0f;
  glm::vec3 colour = Main(item, look.Wall);
  // Two posts at least, since the spacing divides by posts - 1. A 10 metre fence gets 4 + 1 = 5
  // posts, 2.5 metres apart.
  int posts = std::max(2, static_cast<int>(length / 2.4f) + 1);
  for (int i = 0; i < posts; ++i)
    m.Box({0.14f, 1.1f, 0.14f}, {0, 0.55f, -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1)}, colour);
  for (float y : {0.45f, 0.85f}) m.Box({0.06f, 0.12f, length}, {0, y, 0}, colour);
}

void HayBale(ModelBuilder& m, const Item& item) {
  glm::vec3 straw = Main(item, STRAW);
  glm::mat4 lying = Turned({0, 0.65f, 0}, 90.0f, {0, 0, 1});
  m.Add(LowPolyMeshes::Cylinder(0.65f, 1.3f, 10), straw, lying);
  // The thinner core is 0.04 longer, so it stands out 0.02 at each end as a darker face.
  m.Add(LowPolyMeshes::Cylinder(0.5f, 1.34f, 10), Shade(straw, 0.82f), lying);
}

void Barn(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec3 walls(8.0f, 5.0f, 11.0f);
  glm::vec3 front(0, 0, walls.z * 0.5f + 0.04f);
  m.Box(walls, {0, walls.y * 0.5f, 0}, Main(item, BARN));
  m.Add(LowPolyMeshes::Roof({walls.x + 0.8f, 3.4f, walls.z + 0.6f}), look.Snowy ? SNOW : TIN, At({0, walls.y, 0}));
  m.Box({3.4f, 3.8f, 0.08f}, front + glm::vec3(0, 1.9f, 0), Shade(Main(item, BARN), 0.75f));
  // Two planks leaning opposite ways cross over the door, 0.03 further out so that they lie on top
  // of it.
  for (float angle : {48.0f, -48.0f})
    m.Add(LowPolyMeshes::Box({0.22f, 4.8f, 0.1f}), WHITE, Turned(front + glm::vec3(0, 1.9f, 0.03f), angle, {0, 0, 1}));
  m.Box({3.8f, 0.22f, 0.12f}, front + glm::vec3(0, 3.85f, 0.02f), WHITE);
  m.Box({1.2f, 1.0f, 0.1f}, front + glm::vec3(0, 5.6f, 0), WHITE);
}

void Silo(ModelBuilder& m, const Item& item) {
  glm::vec3 colour = Main(item, {0.78f, 0.78f, 0.8f});
  m.Add(LowPolyMeshes::Cylinder(1.7f, 9.0f, 12), colour, At({0, 4.5f, 0}));
  m.Add(LowPolyMeshes::Sphere(1.72f, 12, 6), Shade(colour, 1.1f), At({0, 9.0f, 0}));
  // Hoops need to be wider than the wall, 1.74 against 1.7, or they would be hidden inside it.
  for (float y : {3.0f, 6.0f}) m.Add(LowPolyMeshes::Cylinder(1.74f, 0.25f, 12), Shade(colour, 0.75f), At({0, y, 0}));
}

// Blades lying in the spinner's x-z plane, around its origin.
void Blades(ModelBuilder& m, int count, glm::vec3 size, glm::vec3 colour) {
  for (int i = 0; i < count; ++i) {
    glm::mat4 place = Turned({0, 0, 0}, 360.0f * static_cast<float>(i) / static_cast<float>(count), {0, 1, 0});
    // The blade is pushed out along z first, then turned round y. Four blades stand at 0, 90, 180
    // and 270 degrees; a size.z of 5.2 reaches from 0.3 to 5.5, and the hub of radius 0.4 hides
    // the inner ends.
    m.Add(LowPolyMeshes::Box(size), colour, place * At({0, 0, size.z * 0.5f + 0.3f}));
  }
  m.Add(LowPolyMeshes::Cylinder(0.4f, 0.5f, 8), DARK);
}

void Windmill(Parts& p, const Item& item, const Look& look) {
  p.Still.Add(LowPolyMeshes::Cone(2.6f, 14.0f, 8), Main(item, look.Wall));
  p.Still.Add(LowPolyMeshes::Cone(1.6f, 2.4f, 8), look.Snowy ? SNOW : look.Roof, At({0, 8.6f, 0}));
  p.Still.Box({1.0f, 1.8f, 0.3f}, {0, 0.9f, 2.25f}, DOOR);
  p.Still.Box({0.7f, 0.7f, 0.3f}, {0, 4.5f, 1.55f}, GLASS);
  p.Spins = true;
  p.SpinnerAt = {0, 9.3f, 1.4f};
  // Blades lie flat, so a quarter turn about x stands the wheel up; its axis, the spinner's own y,
  // then points along +z.
  p.SpinnerTilt = {90.0f, 0.0f, 0.0f};
  p.SpinSpeed = 50.0f;
  Blades(p.Spinner, 4, {1.0f, 0.08f, 5.2f}, {0.92f, 0.9f, 0.85f});
}

void Turbine(Parts& p, const Item& item) {
  glm::vec3 colour = Main(item, WHITE);
  p.Still.Add(LowPolyMeshes::Cylinder(0.35f, 22.0f, 8), colour, At({0, 11.0f, 0}));
  p.Still.Box({1.0f, 1.0f, 2.6f}, {0, 22.3f, -0.2f}, colour);
  p.Spins = true;
  // The blades reach 9 + 0.3 metres from this point, so at their lowest they pass 13 metres above
  // the ground.
  p.SpinnerAt = {0, 22.3f, 1.3f};
  p.SpinnerTilt = {90.0f, 0.0f, 0.0f};
  p.SpinSpeed = 70.0f;
  Blades(p.Spinner, 3, {0.7f, 0.08f, 9.0f}, colour);
}

void Palm(ModelBuilder& m, const Item& item, const Look& look) {
  // The fronds root here, so it must follow the last trunk piece: centred at (0.9, 5.2), 1.6 long
  // and leaning 20 degrees, that one ends at about (1.17, 5.95).
  glm::vec3 top(1.1f, 6.0f, 0);
  // Each row is x, y and lean in degrees; negative turns about z lean towards +x. Centres are
  // about 1.5 apart and pieces 1.6 long, so they overlap at the bends.
  const float lean[][3] = {{0.0f, 0.8f, -4.0f}, {0.2f, 2.3f, -9.0f}, {0.5f, 3.8f, -14.0f}, {0.9f, 5.2f, -20.0f}};
  for (auto& s : lean)
    m.Add(LowPolyMeshes::Cylinder(0.24f, 1.6f, 6), look.Bark, Turned({s[0], s[1], 0}, s[2], {0, 0, 1}));
  glm::vec3 leaves = Main(item, look.Leaves);
  for (int i = 0; i < 7; ++i) {
    glm::mat4 frond = Turned(top, 360.0f / 7.0f * static_cast<float>(i), {0, 1, 0});
    // The droop is applied within the turned frame, so each frond tips down along its own
    // direction; the other order would tilt the whole crown one way.
    frond = glm::rotate(frond, glm::radians(22.0f), glm::vec3(1, 0, 0));
    m.Add(LowPolyMeshes::Box({0.6f, 0.06f, 3.2f}), i % 2 ? leaves : Shade(leaves, 1.15f), frond * At({0, 0, 1.5f}));
  }
}

void Cactus(ModelBuilder& m, const Item& item) {
  glm::vec3 green = Main(item, CACTUS);
  m.Add(LowPolyMeshes::Cylinder(0.35f, 3.2f, 8), green, At({0, 1.6f, 0}));
  m.Add(LowPolyMeshes::Sphere(0.35f, 8, 4), green, At({0, 3.2f, 0}));
  for (float side : {-1.0f, 1.0f}) {
    float y = side > 0 ? 1.4f : 1.9f;
    m.Add(LowPolyMeshes::Cylinder(0.22f, 0.9f, 6), green, Turned({side * 0.55f, y, 0}, 90.0f, {0, 0, 1}));
    // The upright starts 0.05 below the arm's centre line and stands at 0.95, inside the arm's end
    // at 1.0, which closes the elbow.
    m.Add(LowPolyMeshes::Cylinder(0.22f, 1.2f, 6), Shade(green, 1.1f), At({side * 0.95f, y + 0.55f, 0}));
  }
}

void Mesa(ModelBuilder& m, const Item& item, const Look& look, unsigned seed) {
  glm::vec3 stone = Main(item, look.Stone);
  m.Add(LowPolyMeshes::Frustum(8.0f, 6.8f, 3.0f, seed), stone);
  // Tiers overlap by 0.1 so that no gap shows: this one starts at 2.9 under a top at 3.0, the next
  // at 5.2 under 5.3.
  m.Add(LowPolyMeshes::Frustum(6.4f, 5.6f, 2.4f, seed + 1), Shade(stone, 1.15f), At({0.4f, 2.9f, 0.2f}));
  m.Add(LowPolyMeshes::Frustum(5.2f, 4.2f, 1.6f, seed + 2), look.Snowy ? SNOW : Shade(stone, 0.85f), At({0.2f, 5.2f, 0}));
}

void Snowman(ModelBuilder& m, const Look& look) {
  m.Add(LowPolyMeshes::Sphere(0.8f, 10, 5), SNOW, At({0, 0.7f, 0}));
  m.Add(LowPolyMeshes::Sphere(0.58f, 10, 5), SNOW, At({0, 1.8f, 0}));
  m.Add(LowPolyMeshes::Sphere(0.4f, 8, 4), SNOW, At({0, 2.6f, 0}));
  m.Add(LowPolyMeshes::Cone(0.08f, 0.45f, 5), {0.95f, 0.5f, 0.1f}, Turned({0, 2.6f, 0.34f}, 90.0f, {1, 0, 0}));
  m.Add(LowPolyMeshes::Cylinder(0.5f, 0.15f, 10), look.Accent, At({0, 2.25f, 0}));
  m.Add(LowPolyMeshes::Cylinder(0.45f, 0.05f, 10), DARK, At({0, 2.93f, 0}));
  m.Add(LowPolyMeshes::Cylinder(0.3f, 0.45f, 10), DARK, At({0, 3.15f, 0}));
}

void Container(ModelBuilder& m, const Item& item, unsigned seed) {
  // An odd seed stacks two. With BuildProp's index * 7 + 3, item 0 has seed 3 and gets two, item 1
  // has seed 10 and gets one.
  int stack = 1 + static_cast<int>(seed % 2);
  for (int level = 0; level < stack; ++level) {
    // The item's colour goes to the bottom container only. Steps of 3 modulo 4 give the two levels
    // different entries: seed 3 picks 3, then 2.
    glm::vec3 colour = item.HasColour && level == 0 ? item.Colour : CONTAINERS[(seed + level * 3) % 4];
    glm::vec3 centre(Spread(seed, level) * 0.2f, 1.3f + 2.62f * level, Spread(seed, level + 5) * 0.4f);
    m.Box({2.4f, 2.6f, 6.0f}, centre, colour, Spread(seed, level + 9) * 4.0f);
    // The ribs draw the same salt as the box, level + 9, so they get the same turn; at 2.46 wide
    // against 2.4 they stand out 0.03 on each side.
    for (float z : {-2.0f, 0.0f, 2.0f})
      m.Box({2.46f, 2.3f, 0.14f}, centre + glm::vec3(0, 0, z), Shade(colour, 0.8f), Spread(seed, level + 9) * 4.0f);
  }
}

void Crane(Parts& p, const Item& item, const Look& look) {
  glm::vec3 yellow = Main(item, look.Accent);
  p.Still.Box({1.2f, 20.0f, 1.2f}, {0, 10.0f, 0}, yellow);
  p.Still.Box({3.0f, 0.6f, 3.0f}, {0, 0.3f, 0}, DARK);
  p.Spins = true;
  // The spinner's origin is the top of the mast, and heights below count from there: the hook at
  // -7.2 hangs 12.8 metres above the ground. The jib runs from z -6 to 20, with the counterweight
  // on the short end.
  p.SpinnerAt = {0, 20.0f, 0};
  p.SpinSpeed = 9.0f;
  p.Spinner.Box({1.8f, 1.6f, 1.8f}, {0, 0.8f, 0}, GLASS);
  p.Spinner.Box({0.9f, 0.9f, 26.0f}, {0, 1.9f, 7.0f}, yellow);
  p.Spinner.Box({1.8f, 1.5f, 2.2f}, {0, 1.6f, -5.0f}, DARK);
  p.Spinner.Box({0.06f, 9.0f, 0.06f}, {0, -2.6f, 16.0f}, DARK);
  p.Spinner.Box({0.8f, 0.5f, 0.8f}, {0, -7.2f, 16.0f}, DARK);
}

void Lamp(ModelBuilder& m, const Look& look) {
  m.Add(LowPolyMeshes::Cylinder(0.1f, 5.0f, 6), DARK, At({0, 2.5f, 0}));
  // The arm reaches along +z, which is along the road, so it takes a yaw in the placement to point
  // it across.
  m.Box({0.08f, 0.08f, 1.2f}, {0, 5.0f, 0.55f}, DARK);
  m.Box({0.5f, 0.18f, 0.34f}, {0, 4.92f, 1.1f}, Shade(look.Accent, 1.2f));
}

void Heap(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec3 colour = Main(item, look.Stone);
  m.Add(LowPolyMeshes::Cone(4.0f, 2.4f, 9), colour);
  m.Add(LowPolyMeshes::Cone(2.6f, 1.8f, 8), Shade(colour, 1.1f), At({2.6f, 0, 1.4f}));
}

void Parasol(ModelBuilder& m, const Item& item, const Look& look) {
  m.Add(LowPolyMeshes::Cylinder(0.05f, 2.4f, 5), WHITE, At({0, 1.2f, 0}));
  m.Add(LowPolyMeshes::Cone(1.5f, 0.6f, 8), Main(item, look.Accent), At({0, 2.05f, 0}));
  m.Box({0.8f, 0.03f, 1.8f}, {1.0f, 0.02f, 0}, WHITE);
}

void Lighthouse(Parts& p, const Item& item, const Look& look) {
  glm::vec3 stripe = Main(item, {0.8f, 0.18f, 0.16f});
  // Bands are 3 metres high and narrow by 0.12 each, from 1.6 to 1.24. The tower ends at 12, which
  // the fixed heights below build on.
  for (int band = 0; band < 4; ++band)
    p.Still.Add(LowPolyMeshes::Cylinder(1.6f - 0.12f * band, 3.0f, 12), band % 2 ? stripe : WHITE,
                At({0, 1.5f + 3.0f * band, 0}));
  p.Still.Add(LowPolyMeshes::Cylinder(1.7f, 0.25f, 12), DARK, At({0, 12.1f, 0}));
  p.Still.Add(LowPolyMeshes::Cylinder(0.9f, 1.4f, 10), GLASS, At({0, 12.9f, 0}));
  p.Still.Add(LowPolyMeshes::Cone(1.15f, 1.1f, 10), stripe, At({0, 13.6f, 0}));
  p.Spins = true;
  p.SpinnerAt = {0, 12.9f, 0};
  p.SpinSpeed = 120.0f;
  // At 3.4 long the beam stands out 0.8 on either side of the lamp room, whose radius is 0.9.
  p.Spinner.Box({0.35f, 0.35f, 3.4f}, {}, Shade(look.Accent, 1.3f));
}

void Flowers(ModelBuilder& m, const Item& item, const Look& look, unsigned seed) {
  glm::vec3 colours[] = {Main(item, look.Accent), WHITE, Shade(Main(item, look.Accent), 0.8f)};
  // The salts for x and z start 20 apart, so the count can grow to 20 before flowers share
  // numbers.
  for (unsigned i = 0; i < 14; ++i)
    m.Add(LowPolyMeshes::Cone(0.2f, 0.4f, 4), colours[i % 3], At({Spread(seed, i) * 1.8f, 0, Spread(seed, i + 20) * 1.8f}));
}

void Patch(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec2 size(item.Size.x > 0.0f ? item.Size.x : 20.0f, item.Size.z > 0.0f ? item.Size.z : 30.0f);
  glm::vec3 colour = Main(item, Shade(look.Field, 0.85f));
  m.Box({size.x, 0.1f, size.y}, {0, 0.05f, 0}, colour);
  // At least one row, even on a patch narrower than 2.5 metres. At 20 wide there are 8 rows, 2.5
  // apart, the first centred at -10 + 20 * 0.5 / 8 = -8.75.
  int rows = std::max(1, static_cast<int>(size.x / 2.5f));
  for (int i = 0; i < rows; ++i)
    m.Box({0.7f, 0.16f, size.y - 1.0f}, {-size.x * 0.5f + size.x * (i + 0.5f) / rows, 0.08f, 0}, Shade(look.Field, 0.7f));
}

void Water(ModelBuilder& m, const Item& item, const Look& look) {
  glm::vec3 size(item.Size.x > 0.0f ? item.Size.x : 24.0f, 1.0f, item.Size.z > 0.0f ? item.Size.z : 34.0f);
  // A cylinder of radius 0.5 is 1 metre across, so scaling by size gives an oval of that many
  // metres. The rim is 3 larger, 1.5 on each side, and the water lies 0.03 higher so that it shows
  // on top.
  m.Add(LowPolyMeshes::Cylinder(0.5f, 0.1f, 14), look.Verge, glm::scale(At({0, 0.04f, 0}), size + glm::vec3(3, 0, 3)));
  m.Add(LowPolyMeshes::Cylinder(0.5f, 0.1f, 14), Main(item, look.Water), glm::scale(At({0, 0.07f, 0}), size));
}

}  // namespace

float SceneryProps::Noise(unsigned seed, unsigned item, unsigned salt) {
  // A hash, not a random stream, so the order of calls does not matter. Adding 1 keeps a zero item
  // or salt from dropping out of the mix, and unsigned overflow simply wraps.
  unsigned h = seed * 0x9E3779B1u ^ (item + 1) * 0x85EBCA77u ^ (salt + 1) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // 24 bits fit a float exactly, so the result runs from 0 to just under 1 and never reaches it.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// SceneryBuilder chooses between Build and Cluster by this, so a new drifting kind has to be added
// here, in Cluster and in DriftOf.
bool SceneryProps::Drifts(Kind kind) {
  return kind == Kind::Clouds || kind == Kind::Snow || kind == Kind::Leaves || kind == Kind::Smoke;
}

SceneryProps::Parts SceneryProps::Build(const Item& item, const Look& look, unsigned seed) {
  Parts p;
  ModelBuilder& m = p.Still;
  switch (item.Kind) {
    case Kind::Tree: Tree(m, item, look, seed); break;
    case Kind::Pine: Pine(m, item, look); break;
    case Kind::Rock: Rock(m, item, look, seed); break;
    case Kind::House: House(m, item, look); break;
    case Kind::Bush: Bush(m, item, look, seed); break;
    case Kind::Fence: Fence(m, item, look); break;
    case Kind::HayBale: HayBale(m, item); break;
    case Kind::Barn: Barn(m, item, look); break;
    case Kind::Silo: Silo(m, item); break;
    case Kind::Windmill: Windmill(p, item, look); break;
    case Kind::Turbine: Turbine(p, item); break;
    case Kind::Palm: Palm(m, item, look); break;
    case Kind::Cactus: Cactus(m, item); break;
    case Kind::Mesa: Mesa(m, item, look, seed); break;
    case Kind::Snowman: Snowman(m, look); break;
    case Kind::Container: Container(m, item, seed); break;
    case Kind::Crane: Crane(p, item, look); break;
    case Kind::Lamp: Lamp(m, look); break;
    case Kind::Heap: Heap(m, item, look); break;
    case Kind::Parasol: Parasol(m, item, look); break;
    case Kind::Lighthouse: Lighthouse(p, item, look); break;
    case Kind::Flowers: Flowers(m, item, look, seed); break;
    case Kind::Patch: Patch(m, item, look); break;
    case Kind::Water: Water(m, item, look); break;
    // Naming these instead of writing a default lets a compiler warn about a kind left out.
    case Kind::Clouds:
    case Kind::Snow:
    case Kind::Leaves:
    case Kind::Smoke: break;
  }
  return p;
}

// The discs spread wider along x than z, as a cloud's puffs do, but match no cluster exactly: the
// shadow is seeded by the item's index, the clusters by index * 5 + t.
ModelBuilder SceneryProps::CloudShadow(unsigned seed) {
  ModelBuilder m;
  for (unsigned i = 0; i < 4; ++i) {
    glm::mat4 disc = glm::scale(At({Spread(seed, i + 10) * 4.5f, 0.0f, Spread(seed, i + 30) * 2.5f}),
                                {1.0f + 0.4f * Random(seed, i + 50), 1.0f, 0.8f});
    m.Add(LowPolyMeshes::Cylinder(3.0f + 1.5f * Random(seed, i), 0.02f, 12), CLOUD_SHADOW, disc);
  }
  return m;
}

// The offsets added to i give each drawn property its own range of salts. Snow's are 40 apart for
// 24 flakes; a 41st flake would take its x from the number behind the first one's y. Kinds that do
// not drift give an empty model.
ModelBuilder SceneryProps::Cluster(Kind kind, const Look& look, unsigned seed) {
  ModelBuilder m;
  switch (kind) {
    case Kind::Clouds:
      for (unsigned i = 0; i < 5; ++i)
        m.Add(LowPolyMeshes::Rock(2.2f + 1.4f * Random(seed, i), 0.7f, seed + i), i % 2 ? WHITE : SNOW,
              At({Spread(seed, i + 10) * 5.0f, Spread(seed, i + 20) * 0.8f, Spread(seed, i + 30) * 3.0f}));
      break;
    case Kind::Snow:
      for (unsigned i = 0; i < 24; ++i)
        m.Add(Flake(), SNOW,
              At({Spread(seed, i) * 12.0f, Spread(seed, i + 40) * 8.0f, Spread(seed, i + 80) * 12.0f}));
      break;
    case Kind::Leaves:
      for (unsigned i = 0; i < 26; ++i) {
        // The axis has a fixed y of 1, so normalising it never divides by zero.
        glm::mat4 place = Turned({Spread(seed, i) * 10.0f, Spread(seed, i + 40) * 6.0f, Spread(seed, i + 80) * 10.0f},
                                 180.0f * Random(seed, i + 120), glm::normalize(glm::vec3(Spread(seed, i + 160), 1, 0.5f)));
        m.Add(LowPolyMeshes::Box({0.3f, 0.03f, 0.22f}), i % 2 ? look.Leaves : look.Accent, place);
      }
      break;
    case Kind::Smoke:
      // Puffs sit 1.6 apart along y, forming a column. Shades draw from i + 4, so a fifth puff
      // would share its number with the first.
      for (unsigned i = 0; i < 4; ++i)
        m.Add(LowPolyMeshes::Rock(0.9f + 0.5f * Random(seed, i), 0.9f, seed + i), Shade(SMOKE, 0.9f + 0.2f * Random(seed, i + 4)),
              At({Spread(seed, i + 10) * 0.8f, 1.6f * static_cast<float>(i), Spread(seed, i + 20) * 0.8f}));
      break;
    default: break;
  }
  return m;
}

}  // namespace game
