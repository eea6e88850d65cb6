/*
 * Turns catalogue measurements in metres into a handful of interface shapes. Car and Trailer each
 * place a root rectangle, work out one scale that suits both its width and height, and then build
 * upwards from a ground line below the root's centre. Shapes are positioned from the root's
 * centre, with positive x towards the nose. Both share Wheel and Scale, while the cabin
 * proportions of a car come from CabinOf.
 */
#include "game/ui/VehicleSilhouette.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiFactory.h"

namespace game {

using engine::ImageShape;
using F = UiFactory;
using Style = CatalogueContent::BodyStyle;

namespace {

constexpr glm::vec2 CENTER{0.5f, 0.5f};
constexpr glm::vec4 TYRE{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 HUB{0.75f, 0.77f, 0.8f, 1.0f};
constexpr glm::vec4 GLASS{0.7f, 0.86f, 0.97f, 1.0f};

// The cabin of a body style, as fractions of the body's length: its width and how far its
// centre sits ahead of the body's; and of the car's height above the body.
struct Cabin {
  float Length;
  float Ahead;
  float Height;
};

// Each row keeps the cabin within the body's ends, half a length either way from its centre. A
// truck's, 0.28 long and 0.3 ahead, covers 0.16 to 0.44, close behind the nose; a pickup's ends at
// -0.04, which leaves the rear free as a bed.
Cabin CabinOf(Style style) {
  switch (style) {
    case Style::Hatch:
      return {0.55f, -0.1f, 0.5f};
    case Style::Sedan:
      return {0.48f, -0.04f, 0.45f};
    case Style::Pickup:
      return {0.32f, 0.12f, 0.5f};
    case Style::Van:
      return {0.82f, -0.06f, 0.6f};
    case Style::Sports:
      return {0.4f, -0.06f, 0.38f};
    case Style::Jeep:
      return {0.6f, -0.12f, 0.5f};
    case Style::Bus:
      return {0.94f, 0.0f, 0.6f};
    case Style::Truck:
      return {0.28f, 0.3f, 0.55f};
    case Style::Buggy:
      return {0.34f, -0.04f, 0.45f};
  }
  // Reached only by a value that matches no case: a centred cabin of half the length and height.
  return {0.5f, 0.0f, 0.5f};
}

glm::vec4 Opaque(glm::vec3 colour) { return glm::vec4(colour, 1.0f); }

// The hub is a child of the tyre, centred on it with half its diameter, so moving the tyre moves
// both.
void Wheel(engine::Transform& parent, const std::string& name, glm::vec2 at, float radius) {
  auto tyre = F::MakeImage(name, parent, {.Anchor = CENTER, .Size = glm::vec2(radius * 2.0f), .Offset = at}, TYRE,
                           ImageShape::Circle);
  F::MakeImage("Hub", tyre->GetTransform(), {.Anchor = CENTER, .Size = glm::vec2(radius)}, HUB, ImageShape::Circle);
}

// Units of the rectangle per metre, so that a vehicle `length` long and `height` high fits.
float Scale(glm::vec2 size, float length, float height) {
  // The smaller ratio wins, and the factor 1.1 leaves a margin: a vehicle 4 long and 1 high in 440
  // × 220 gives min(100, 200) = 100, so it draws 400 wide with 20 free at each end. Length and
  // height must be above zero.
  return std::min(size.x / (length * 1.1f), size.y / (height * 1.1f));
}

}  // namespace

engine::Ref<engine::RectTransform> VehicleSilhouette::Car(const std::string& name, engine::Transform& parent,
                                                          glm::vec2 size, glm::vec2 offset,
                                                          const CatalogueContent::Car& car) {
  auto root = F::Place(name, parent, {.Anchor = CENTER, .Size = size, .Offset = offset});
  engine::Transform& t = root->GetTransform();
  float k = Scale(size, car.Size.z, car.Size.y + car.WheelRadius * 0.3f);
  float length = car.Size.z * k;
  float radius = car.WheelRadius * k;
  float ground = -car.Size.y * k * 0.5f;
  Cabin cabin = CabinOf(car.Style);
  // Cabin and body share the car's height: at 100 units, a sedan's 0.45 gives a cabin of 45 over a
  // body of 55.
  float bodyHeight = car.Size.y * k * (1.0f - cabin.Height);
  float bodyBottom = ground + radius * 0.8f;
  float cabinHeight = car.Size.y * k * cabin.Height;
  // The cabin is made 0.6 of a wheel radius taller and lowered by half of that, so its top stays
  // at its proper height while its foot reaches down into the body and no gap shows between their
  // rounded corners.
  glm::vec2 cabinAt{length * cabin.Ahead, bodyBottom + bodyHeight + cabinHeight * 0.5f - radius * 0.3f};
  auto top = F::MakeImage(
      "Cabin", t, {.Anchor = CENTER, .Size = {length * cabin.Length, cabinHeight + radius * 0.6f}, .Offset = cabinAt},
      Opaque(car.CabinColour));
  top->SetCornerRadius(cabinHeight * 0.4f);
  F::MakeImage("Window", top->GetTransform(),
               {.Anchor = CENTER,
                .Size = {length * cabin.Length * 0.8f, cabinHeight * 0.55f},
                .Offset = {0, cabinHeight * 0.05f}},
               GLASS)
      ->SetCornerRadius(cabinHeight * 0.2f);
  F::MakeImage("Body", t,
               {.Anchor = CENTER, .Size = {length, bodyHeight}, .Offset = {0, bodyBottom + bodyHeight * 0.5f}},
               Opaque(car.Colour))
      ->SetCornerRadius(bodyHeight * 0.35f);
  // The wheels stand half the wheelbase either side of the body's centre, their lowest points on
  // the ground line.
  float axle = car.WheelBase * k * 0.5f;
  Wheel(t, "WheelFront", {axle, ground + radius}, radius);
  Wheel(t, "WheelRear", {-axle, ground + radius}, radius);
  return root;
}

engine::Ref<engine::RectTransform> VehicleSilhouette::Trailer(const std::string& name, engine::Transform& parent,
                                                              glm::vec2 size, glm::vec2 offset,
                                                              const CatalogueContent::Trailer& trailer) {
  auto root = F::Place(name, parent, {.Anchor = CENTER, .Size = size, .Offset = offset});
  engine::Transform& t = root->GetTransform();
  const auto& load = trailer.Load;
  float overall = trailer.BedSize.z + trailer.TongueLength;
  float height = trailer.WheelRadius * 2.0f + trailer.BedSize.y + load.Size.y;
  float k = Scale(size, overall, height);
  float bedLength = trailer.BedSize.z * k;
  float radius = trailer.WheelRadius * k;
  float ground = -height * k * 0.5f;
  // Bed and tongue together are centred on the root, so the bed sits left of the middle. With a
  // bed of 300 and a tongue of 100, the bed covers -200 to 100 and the tongue goes on to 200.
  float bedCentre = -overall * k * 0.5f + bedLength * 0.5f;
  float bedBottom = ground + radius * 1.2f;
  // A very thin bed is still drawn at least 0.6 of a wheel radius high, which also covers the
  // height at which the tongue meets it.
  float bedHeight = std::max(trailer.BedSize.y * k, radius * 0.6f);
  float tongue = trailer.TongueLength * k;
  F::MakeImage("Tongue", t,
               {.Anchor = CENTER,
                .Size = {tongue, radius * 0.35f},
                .Offset = {bedCentre + bedLength * 0.5f + tongue * 0.5f, bedBottom + radius * 0.2f}},
               TYRE);
  // One to four pieces stand for the load: a count of 0 still draws one and 10 draws four. The
  // lower bound also keeps the slot division from dividing by zero.
  int shown = std::clamp(load.Count, 1, 4);
  float slot = bedLength / static_cast<float>(shown);
  // Each axis is limited by itself: a piece takes at most 0.9 of its slot, which leaves gaps
  // between neighbours, and at most 0.4 of the rectangle's height.
  glm::vec2 piece = glm::min(glm::vec2(load.Size.z, load.Size.y) * k, glm::vec2(slot * 0.9f, size.y * 0.4f));
  ImageShape shape = load.Kind == CatalogueContent::CargoKind::Barrel ? ImageShape::Circle : ImageShape::RoundedRect;
  for (int i = 0; i < shown; ++i) {
    // Pieces stand on the bed in the middle of their slots: four on a bed from -200 to 100 have
    // slots of 75 and centres at -162.5, -87.5, -12.5 and 62.5.
    glm::vec2 at{bedCentre - bedLength * 0.5f + slot * (static_cast<float>(i) + 0.5f),
                 bedBottom + bedHeight + piece.y * 0.5f};
    F::MakeImage("Cargo" + std::to_string(i), t, {.Anchor = CENTER, .Size = piece, .Offset = at}, Opaque(load.Colour),
                 shape)
        ->SetCornerRadius(piece.y * 0.2f);
  }
  F::MakeImage("Bed", t,
               {.Anchor = CENTER, .Size = {bedLength, bedHeight}, .Offset = {bedCentre, bedBottom + bedHeight * 0.5f}},
               Opaque(trailer.Colour))
      ->SetCornerRadius(bedHeight * 0.3f);
  Wheel(t, "Wheel", {bedCentre, ground + radius}, radius);
  return root;
}

}  // namespace game
