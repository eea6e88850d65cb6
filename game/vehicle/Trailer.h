// The towed trailer: a rigid body hinged to the car at the car's "TrailerConnectPoint", and
// the cargo units it still carries.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace game {

class CarControllerPhysics;
class CargoUnit;

class Trailer : public engine::Behaviour {
 public:
  // Name of the car's direct child where the trailer is hitched.
  static constexpr const char* CONNECT_POINT = "TrailerConnectPoint";

  engine::Ref<engine::Rigidbody> Body;
  // The towing car; set by SetCar.
  engine::Ref<CarControllerPhysics> Car;
  // On the trailer; joins it to the car's body.
  engine::Ref<engine::HingeJoint> Hinge;
  // The cargo units still carried; a lost unit leaves the list.
  engine::List<engine::Ref<CargoUnit>> Cargo;
  // The number of units the trailer was loaded with.
  int32_t MaxCargoCount = 0;

  // Hitches this trailer to `car`.
  void SetCar(CarControllerPhysics& car);
  // Removes `cargo` from Cargo; nothing if it is not there.
  void OnCargoDestroyed(CargoUnit& cargo);
  // Puts the trailer behind its car at the hitch, turned as the car is, and the cargo it
  // still carries where it was loaded, all at rest. Whenever the car is set down somewhere,
  // this keeps the hinge from yanking the trailer after it.
  void PlaceAtHitch();

  void Awake() override;

 private:
  struct CargoPose {
    engine::Ref<CargoUnit> Unit;
    glm::vec3 Position;  // in the trailer's local frame
    glm::quat Rotation;  // relative to the trailer's
  };

  void PlaceCargo() const;

  std::vector<CargoPose> loadedPoses;  // taken when the trailer is first active
};

}  // namespace game
