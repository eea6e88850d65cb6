// The player's records: accessors, the starting data and the resets.
#include "game/core/Progress.h"

#include "engine/core/Log.h"

namespace game {

namespace {

void FillWhenEmpty(engine::List<bool>& owned) {
  if (!owned.Empty()) return;
  for (int i = 0; i < Progress::STARTING_LIST_LENGTH; ++i) owned.Add(false);
}

}  // namespace

Progress::Game& Progress::game() { return instance()._game; }

Progress::Settings& Progress::settings() { return instance()._settings; }

void Progress::SetupStartingProgressData() {
  FillWhenEmpty(_game.Cars);
  FillWhenEmpty(_game.Trailers);
  // Through the vector: List<bool>'s indexing cannot hand out a bool& from std::vector<bool>.
  _game.Cars.Items().at(0) = true;
  _game.Trailers.Items().at(0) = true;
  if (!_game.IsSetup) {
    _game.IsSetup = true;
    engine::Log::Info("Start Init completed");
  }
}

void Progress::Reset() {
  DeleteStore();
  ClearAllFields();
}

void Progress::ResetProgress() {
  Progress& holder = instance();
  holder.Reset();
  holder.SetupStartingProgressData();
}

}  // namespace game
