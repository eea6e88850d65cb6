// Pattern choice by the player's level.
#include "game/level/GameProgressionManager.h"

#include "engine/core/GameObject.h"
#include "game/core/Progress.h"
#include "game/level/PatternData.h"

namespace game {

// Maps the player's level to an index with a wrapping remainder and keeps it in CurrentPattern,
// which both getters use to index Patterns and Time, so the two lists must run in parallel.
engine::Ref<PatternData> GameProgressionManager::CurrentPatternData() const { return Patterns[CurrentPattern]; }

int32_t GameProgressionManager::LevelTime() const { return Time[CurrentPattern]; }

void GameProgressionManager::SetNextLevel() {
  CurrentPattern = PatternOfLevel();
  if (CurrentPattern >= Patterns.Count()) CurrentPattern = 0;
}

void GameProgressionManager::OnEnable() {
  CurrentPattern = PatternOfLevel();
  for (auto& pattern : Patterns) pattern->GetGameObject().SetActive(false);
  Patterns[CurrentPattern]->GetGameObject().SetActive(true);
}

int32_t GameProgressionManager::PatternOfLevel() const {
  int32_t count = Patterns.Count();
  if (count == 0) return 0;
  // Floored, so a corrupt negative level still names a pattern.
  int32_t pattern = Progress::game().CurrentLevel % count;
  // With 4 patterns, level 6 gives 2, while level -1 leaves remainder -1 and becomes 3.
  return pattern < 0 ? pattern + count : pattern;
}

}  // namespace game
