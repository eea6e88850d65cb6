// The low-poly models of the scenery, in the pattern's colours: each prop stands on its origin
// facing +z, at scale 1; a prop with a moving part (sails, blades, a crane's jib, a lamp room)
// gives that part apart, to be turned about its own up axis.
#pragma once

#include "game/content/ModelBuilder.h"
#include "game/content/PatternContent.h"

namespace game {

class SceneryProps {
 public:
  struct Parts {
    ModelBuilder Still;
    ModelBuilder Spinner;
    bool Spins = false;
    glm::vec3 SpinnerAt{0.0f};    // the turning part's origin in the prop's frame
    glm::vec3 SpinnerTilt{0.0f};  // Euler degrees of its mount: its up axis is the turning axis
    float SpinSpeed = 0.0f;       // degrees per second
  };

  // `seed` varies the shapes of one kind (rock outlines, container colours and stacks).
  static Parts Build(const PatternContent::Scenery& item, const PatternContent::Look& look, unsigned seed);
  // One cluster of a drifting kind (clouds, snow, leaves, smoke): a handful of small things
  // spread around its origin, drawn as one mesh.
  static ModelBuilder Cluster(PatternContent::SceneryKind kind, const PatternContent::Look& look, unsigned seed);
  // Whether the kind is a drifting cloud rather than a prop.
  static bool Drifts(PatternContent::SceneryKind kind);
  // What a cloud casts on the ground: overlapping flat discs, darker where more of them lie.
  static ModelBuilder CloudShadow(unsigned seed);
  // A fixed scatter, so that the same content always gives the same scenery: 0..1 from a
  // seed, an item's number and a salt for each use.
  static float Noise(unsigned seed, unsigned item, unsigned salt);
};

}  // namespace game
