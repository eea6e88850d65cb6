// The leaderboard without a server: nothing is sent and nothing changes.
#include "game/services/Leaderboard.h"

namespace game {

void Leaderboard::LoadNickName(NameLoaded /*onNameLoaded*/) {}

void Leaderboard::SaveUserScore() {}

engine::Routine Leaderboard::GetTopScores() { co_return; }

engine::Routine Leaderboard::GetPlayerScoreAndPlace(std::string /*device*/) { co_return; }

engine::Routine Leaderboard::GetPlayerScore(std::string /*device*/) { co_return; }

engine::Routine Leaderboard::LoadNickCoroutine(std::string /*device*/, NameLoaded /*onNameLoaded*/) { co_return; }

engine::Routine Leaderboard::SaveScore(std::string /*deviceID*/, std::string /*userName*/, int /*score*/) { co_return; }

}  // namespace game
