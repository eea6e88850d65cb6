#include "game/services/Leaderboard.h"

namespace game {

void Leaderboard::LoadNickName(std::function<void(const std::string&)> /*onNameLoaded*/) {}

void Leaderboard::SaveUserScore() {}

engine::Routine Leaderboard::GetTopScores() { co_return; }

engine::Routine Leaderboard::GetPlayerScoreAndPlace(std::string /*device*/) { co_return; }

engine::Routine Leaderboard::GetPlayerScore(std::string /*device*/) { co_return; }

}  // namespace game
