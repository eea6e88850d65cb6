// How the follow rig frames the car: standing, the camera steps back and looks down on car,
// trailer and cargo, which are what the player tows and keeps; under way it drops in behind
// and looks down the road ahead. It goes from one framing to the other gradually, so that a
// car that stops for a tractor eases back out rather than jumping.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FollowCamera;
}  // namespace engine

namespace game {

class CameraFraming : public engine::Behaviour {
 public:
  // The rig's offsets for one framing (see FollowCamera): metres in the car's heading frame.
  struct Framing {
    glm::vec3 BodyOffset{0.0f};
    glm::vec3 LookAtOffset{0.0f};
  };

  // The rig on this object. Scene data.
  engine::Ref<engine::FollowCamera> Rig;
  Framing Driving{.BodyOffset = {0.0f, 9.0f, -12.0f}, .LookAtOffset = {0.0f, 0.0f, 7.0f}};
  // Behind and above the trailer, looking at the middle of the rig.
  Framing Resting{.BodyOffset = {0.0f, 8.5f, -13.0f}, .LookAtOffset = {0.0f, 0.0f, -3.0f}};
  // m/s under which the car counts as standing.
  float RestSpeed = 2.0f;
  // Seconds of game time a whole change of framing takes.
  float ChangeSeconds = 1.2f;

  // Share of the resting framing now, 0..1; the car starts standing.
  float Rest() const { return rest; }

  void LateUpdate() override;

 private:
  // The speed of the body the rig follows, m/s; 0 without one.
  float FollowedSpeed() const;

  float rest = 1.0f;
};

}  // namespace game
