// The leaderboard screen: the top list and the player's own row in a scroll view, with a
// loading indicator and a not-loaded state ("OFFLINE") for a device without connectivity,
// without a scores server, or whose server did not answer. Every enable starts a fresh load;
// the load waits until the leaderboard service holds data or its fetch failed.
//
// Design note: the scene's rows set how many records show. When the service holds more
// records than there are rows, the first ones fill the rows, and the player's own record,
// if it falls beyond them, takes the last row, so the player always finds themselves.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/Leaderboard.h"
#include "game/services/LeaderboardUIItem.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace game {

class LeaderboardUI : public engine::Behaviour {
 public:
  // Its vertical position is set after loading: 1 = top, 0 = bottom.
  engine::Ref<engine::ScrollRect> Scroll;
  // The rows, in display order.
  engine::List<engine::Ref<LeaderboardUIItem>> Items;
  engine::Ref<engine::GameObject> ObjLoaded;
  // Shown when the device has no network connectivity or no scores server answers.
  engine::Ref<engine::GameObject> ObjNotLoaded;
  // The loading indicator.
  engine::Ref<engine::GameObject> ObjLoader;

  // Indices into UsersData of the records the rows show, row by row.
  static std::vector<int> RowRecords(const Leaderboard& board, int rows);

  void OnEnable() override;

 private:
  engine::Routine LoadLeaderboard();
  void ShowStates(bool loaded, bool notLoaded, bool loader);
  // Fills the rows; the row index of the player's record (0 when not shown).
  int ShowRows(const Leaderboard& board);
};

}  // namespace game
