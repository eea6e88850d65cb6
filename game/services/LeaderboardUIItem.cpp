// A row's texts and marks.
#include "game/services/LeaderboardUIItem.h"

#include "engine/ui/Text.h"

namespace game {

void LeaderboardUIItem::Setup(int index, const std::string& name, int score, bool isPlayer) {
  TextIndex->SetText(std::to_string(index));
  TextName->SetText(name);
  TextScore->SetText(std::to_string(score));
  ObjPlyer->SetActive(isPlayer);
  ObjOther->SetActive(!isPlayer);
  // Each medal is set on every call, so a row that is filled again with place 4 or lower loses the
  // medal it had.
  ObjGold->SetActive(index == 1);
  ObjSilver->SetActive(index == 2);
  ObjBronze->SetActive(index == 3);
}

}  // namespace game
