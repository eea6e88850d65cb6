// Builds a trailer of the catalogue: a rigid body on two free-rolling wheels with a hinge at
// the tip of its tongue, a load bed with low rims, and its cargo units resting on the bed,
// each with its intact model first and its broken form for its kind last (inactive). The
// trailer is left inactive; the catalogue activates the selected one and hitches it.
#pragma once

#include "engine/core/Ref.h"
#include "game/content/CatalogueContent.h"
#include "game/content/ModelBuilder.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Trailer;

class TrailerBuilder {
 public:
  static constexpr float FLOOR_THICKNESS = 0.1f;
  static constexpr float RIM_THICKNESS = 0.08f;
  static constexpr float CARGO_GAP = 0.12f;    // metres between cargo units on the bed
  static constexpr float HITCH_LIMIT = 75.0f;  // degrees the trailer may turn either way
  static constexpr float AXLE_BACK = 0.1f;     // share of the bed's length the axle sits behind its middle
  static constexpr float TONGUE_WEIGHT_AHEAD = 0.35f;  // metres the trailer's weight lies ahead of the axle

  static engine::Ref<Trailer> Build(const CatalogueContent::Trailer& trailer, int index);
  // The trailer's look in one model, loaded and at rest on its wheels, for a showcase.
  static ModelBuilder Showroom(const CatalogueContent::Trailer& trailer);

  // Height of the bed's top above the ground at rest, and the hinge anchor in the trailer's
  // frame: at the tip of the tongue.
  static float FloorTop(const CatalogueContent::Trailer& trailer);
  static glm::vec3 HitchAnchor(const CatalogueContent::Trailer& trailer);
  // Where along the trailer its wheels are, metres from the bed's middle (+ forward).
  static float AxleZ(const CatalogueContent::Trailer& trailer);
  // Resting positions of the cargo units on the bed, in the trailer's frame.
  static std::vector<glm::vec3> CargoPositions(const CatalogueContent::Trailer& trailer);
};

}  // namespace game
