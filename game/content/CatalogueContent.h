// The cars and trailers the player can own, as assets/vehicles/catalogue.json describes
// them. The position of an entry in its list is its number everywhere in the game.
// Local points are in the vehicle's own frame: x right, y up, z forward, origin on the
// ground under the middle of the vehicle.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

struct CatalogueContent {
  // The body's silhouette; each is built from a few boxes.
  enum class BodyStyle { Hatch, Sedan, Pickup, Van, Sports, Jeep, Bus, Truck, Buggy };
  enum class CargoKind { Crate, Barrel, Log };

  struct Car {
    std::string Name;
    BodyStyle Style = BodyStyle::Hatch;
    glm::vec3 Size{1.8f, 1.4f, 4.0f};  // metres: width, height, length of the body
    glm::vec3 Colour{0.8f, 0.2f, 0.2f};
    glm::vec3 CabinColour{0.2f, 0.25f, 0.3f};
    float Mass = 1200.0f;           // kg
    float EnginePower = 90.0f;      // kW at the top of the rev range
    float EngineTorque = 260.0f;    // N m at its peak
    float MaxSteerAngle = 30.0f;    // degrees
    float WheelRadius = 0.34f;      // metres
    float WheelWidth = 0.22f;
    float WheelBase = 2.5f;         // metres between the axles
    float Track = 1.6f;             // metres between left and right wheels
    glm::vec3 Hitch{0.0f, 0.45f, -2.1f};       // "TrailerConnectPoint"
    glm::vec3 CameraAim{0.0f, 1.0f, 2.0f};     // "EmptyCameraPlayer"
    glm::vec3 StartPosition{0.0f};
    glm::quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  struct Cargo {
    CargoKind Kind = CargoKind::Crate;
    int Count = 4;
    int RewardCoins = 10;
    glm::vec3 Size{0.6f};
    float Mass = 20.0f;
    glm::vec3 Colour{0.7f, 0.5f, 0.3f};
  };

  struct Trailer {
    std::string Name;
    glm::vec3 BedSize{1.7f, 0.5f, 2.6f};  // the load bed: width, height of its rim, length
    glm::vec3 Colour{0.5f, 0.5f, 0.55f};
    float Mass = 300.0f;
    float TongueLength = 1.0f;   // metres from the bed's front to the hitch
    float WheelRadius = 0.3f;
    float Track = 1.6f;
    Cargo Load;
    glm::vec3 StartPosition{0.0f};
    glm::quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // One offset per car number (the game's Offsets_1..3 for trailers 0..2).
    std::vector<glm::vec3> Offsets;
  };

  std::string File;
  std::vector<Car> Cars;
  std::vector<Trailer> Trailers;
};

}  // namespace game
