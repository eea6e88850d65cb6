// One row of the leaderboard screen: place, nickname, score, the player's own decoration
// and the medals of the first three places.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class LeaderboardUIItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TextIndex;
  engine::Ref<engine::Text> TextName;
  engine::Ref<engine::Text> TextScore;
  // Shown on the player's own row only.
  engine::Ref<engine::GameObject> ObjPlyer;
  // Shown on other players' rows only.
  engine::Ref<engine::GameObject> ObjOther;
  // Medals of places 1, 2 and 3.
  engine::Ref<engine::GameObject> ObjGold;
  engine::Ref<engine::GameObject> ObjSilver;
  engine::Ref<engine::GameObject> ObjBronze;

  // `index` is the place shown, one-based.
  void Setup(int index, const std::string& name, int score, bool isPlayer);
};

}  // namespace game
