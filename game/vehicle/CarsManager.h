// The catalogue of cars and trailers in the gameplay scene. A car's or a trailer's place in
// its list is its number everywhere: the owned flags, the garage and the start poses.
// Activates the selected car and trailer and hitches them. Cars and trailers start inactive
// in the scene, so that enabling the selected car is what registers it as the player's.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "game/core/Singletone.h"

namespace game {

class CarControllerPhysics;
class Trailer;

class CarsManager : public Singletone<CarsManager> {
 public:
  engine::List<engine::Ref<CarControllerPhysics>> Cars;
  engine::List<engine::Ref<Trailer>> Trailers;
  // Declared only; the selection lives in the progress record.
  int32_t CurrentTrailer = 0;
  // One entry per car number, for trailers 0, 1 and 2; the level start requires the entry.
  engine::List<glm::vec3> Offsets_1;
  engine::List<glm::vec3> Offsets_2;
  engine::List<glm::vec3> Offsets_3;
  // World start pose of each car, by car number.
  engine::List<glm::vec3> StartPositionsCars;
  engine::List<glm::vec3> StartPositionsTrailers;
  engine::List<glm::quat> StartRotationsCars;
  engine::List<glm::quat> StartRotationsTrailers;

  // Activates exactly the selected car and trailer and hitches that trailer to that car.
  void Setup();
  void OnEnable() override;

  // The selected car and trailer numbers; a stored number the catalogue lacks is reset to 0
  // in the progress record, with a warning line.
  int SelectedCar();
  int SelectedTrailer();
  // Owned flags; a flag list shorter than the catalogue reads as not owned beyond its end.
  static bool IsCarOwned(int index);
  static bool IsTrailerOwned(int index);
};

}  // namespace game
