// Selection and hitching of the player's car and trailer.
#include "game/vehicle/CarsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Progress.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

// A stored selection the catalogue lacks would leave no car for every later start, so it
// falls back to the first entry; the record is only written when it has to change.
int ValidSelection(int32_t& stored, int catalogueSize, const char* field, const char* kind) {
  if (catalogueSize > 0 && (stored < 0 || stored >= catalogueSize)) {
    engine::Log::Warning(std::string(field) + " " + std::to_string(stored) + " is not in the catalogue of " +
                         std::to_string(catalogueSize) + " " + kind + "; using 0");
    stored = 0;
  }
  return stored;
}

bool IsOwned(const engine::List<bool>& flags, int index) {
  // Read through the vector: a checked reference into a list of bools cannot be formed.
  return index >= 0 && index < flags.Count() && flags.Items()[static_cast<size_t>(index)];
}

}  // namespace

void CarsManager::Setup() {
  engine::Log::Info("setup cars");
  int car = SelectedCar();
  int trailer = SelectedTrailer();
  for (int i = 0; i < Cars.Count(); ++i) Cars[i]->GetGameObject().SetActive(i == car);
  for (int j = 0; j < Trailers.Count(); ++j) Trailers[j]->GetGameObject().SetActive(j == trailer);
  Trailers[trailer]->SetCar(*Cars[car]);
}

void CarsManager::OnEnable() { Setup(); }

int CarsManager::SelectedCar() {
  return ValidSelection(Progress::game().CurrentCar, Cars.Count(), "CurrentCar", "cars");
}

int CarsManager::SelectedTrailer() {
  return ValidSelection(Progress::game().CurrentTrailer, Trailers.Count(), "CurrentTrailer", "trailers");
}

bool CarsManager::IsCarOwned(int index) { return IsOwned(Progress::game().Cars, index); }

bool CarsManager::IsTrailerOwned(int index) { return IsOwned(Progress::game().Trailers, index); }

}  // namespace game
