// Builds a car of the catalogue: a rigid body on four wheel colliders driven by a vehicle
// controller, steered by the game's car controller, with a low-poly body of its style,
// wheels that turn, the hitch "TrailerConnectPoint" and the camera aim "EmptyCameraPlayer".
// The car is left inactive; the catalogue activates the selected one.
#pragma once

#include "engine/core/Ref.h"
#include "game/content/CatalogueContent.h"
#include "game/content/ModelBuilder.h"

namespace engine {
class GameObject;
struct VehicleSettings;
struct WheelSettings;
}  // namespace engine

namespace game {

class CarControllerPhysics;

class CarBuilder {
 public:
  // Metres of suspension travel, and the share of it the car's weight compresses at rest.
  static constexpr float SUSPENSION_TRAVEL = 0.25f;
  static constexpr float SAG = 0.4f;
  // Damping as a share of the critical damping of one wheel's spring.
  static constexpr float DAMPING_RATIO = 0.45f;
  // The engine's default torque curve belongs to a car of this peak torque and mass.
  static constexpr float REFERENCE_TORQUE = 180.0f;
  static constexpr float REFERENCE_MASS = 1000.0f;
  // Metres per second squared the car alone slows at under the brake and handbrake the car
  // controller applies when the player lets go. Locked wheels would stop it at several g and
  // throw any load off its trailer.
  static constexpr float BRAKING = 6.5f;

  static engine::Ref<CarControllerPhysics> Build(const CatalogueContent::Car& car, int index);
  // The car's body and wheels standing on the ground at the origin, nose to +z: the model
  // the game drives, for a picture of it.
  static ModelBuilder Showroom(const CatalogueContent::Car& car);

  // Spring and damper for `wheels` wheels sharing `mass`, and the height of the wheel
  // object above the ground that puts the tyre on the ground at rest.
  static engine::WheelSettings WheelTuning(float mass, int wheels, float radius, float width);
  static float WheelMountHeight(float radius);
  // The engine's torque curve scaled to the car's peak torque and capped at its power, and
  // brakes that give BRAKING under the brake and handbrake inputs the controller applies.
  static engine::VehicleSettings EngineTuning(const CatalogueContent::Car& car, float brakeInput, float handbrakeInput);
};

}  // namespace game
