// Chooses the level pattern the player's level selects (cycling through the patterns) when
// the gameplay scene starts, and answers the level run's questions about it.
#pragma once

#include <cstdint>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "game/core/Singletone.h"

namespace game {

class PatternData;

class GameProgressionManager : public Singletone<GameProgressionManager> {
 public:
  // Index into Patterns; one value for the whole application, kept across scene reloads.
  static inline int32_t CurrentPattern = 0;

  // In play order; scene data, never empty in a valid scene.
  engine::List<engine::Ref<PatternData>> Patterns;
  // Whole seconds allowed for pattern i, at index i.
  engine::List<int32_t> Time;

  engine::Ref<PatternData> CurrentPatternData() const;
  // Whole seconds of the current pattern.
  int32_t LevelTime() const;
  // Recomputes CurrentPattern from the player's level, which the level end has just raised.
  // The pattern on screen changes only with the next load of the gameplay scene.
  void SetNextLevel();

  // Shows the pattern of the player's level and hides the others.
  void OnEnable() override;

 private:
  int32_t PatternOfLevel() const;
};

}  // namespace game
