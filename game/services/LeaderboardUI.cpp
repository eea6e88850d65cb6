// Loading the list screen: states, rows and the scroll position at the player's row.
#include "game/services/LeaderboardUI.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/DeviceReachability.h"

namespace game {

namespace {

bool IsPlayerRecord(const Leaderboard& board, const Leaderboard::Data& record) {
  return record.DeviceID == board.PlayerData->DeviceID;
}

// The last record of the player, as a later match overrides an earlier one; -1 if none.
int PlayerRecordIndex(const Leaderboard& board) {
  for (int i = board.UsersData.Count() - 1; i >= 0; --i)
    if (IsPlayerRecord(board, board.UsersData[i])) return i;
  return -1;
}

}  // namespace

void LeaderboardUI::OnEnable() { StartRoutine(LoadLeaderboard()); }

void LeaderboardUI::ShowStates(bool loaded, bool notLoaded, bool loader) {
  ObjLoaded->SetActive(loaded);
  ObjNotLoaded->SetActive(notLoaded);
  ObjLoader->SetActive(loader);
}

engine::Routine LeaderboardUI::LoadLeaderboard() {
  if (!DeviceReachability::IsReachable() || !Leaderboard::IsOnline()) {
    ShowStates(false, true, false);
    co_return;
  }
  ShowStates(false, false, true);
  // The service is fetched again after each wait: a reload may have replaced it.
  auto board = Leaderboard::Instance();
  board->UsersData.Clear();
  board->PlayerData.reset();
  board->TopLoaded = board->LoadFailed = false;
  StartRoutine(board->GetTopScores());
  StartRoutine(board->GetPlayerScoreAndPlace(engine::Application::DeviceUniqueIdentifier()));
  while (true) {
    board = Leaderboard::Instance();
    // A server that did not answer (its timeout ran out) leaves the screen not loaded, as no
    // network does.
    if (board->LoadFailed) {
      ShowStates(false, true, false);
      co_return;
    }
    // An empty board has loaded once its (empty) top list came.
    if (board->PlayerData && (!board->UsersData.Empty() || board->TopLoaded)) break;
    co_await engine::WaitFrame{};
  }
  ObjLoaded->SetActive(true);
  co_await engine::WaitFrame{};

  board = Leaderboard::Instance();
  if (PlayerRecordIndex(*board) < 0) board->UsersData.Add(*board->PlayerData);
  float scrollFraction = static_cast<float>(ShowRows(*board)) / static_cast<float>(Leaderboard::TOP_COUNT);
  co_await engine::WaitFrame{};

  engine::Canvas::ForceUpdateCanvases();
  Scroll->SetVerticalNormalizedPosition(1.0f - scrollFraction);
  engine::Canvas::ForceUpdateCanvases();
  ObjLoader->SetActive(false);
}

std::vector<int> LeaderboardUI::RowRecords(const Leaderboard& board, int rows) {
  int shown = std::min(board.UsersData.Count(), std::max(rows, 0));
  std::vector<int> records(static_cast<size_t>(shown));
  for (int i = 0; i < shown; ++i) records[static_cast<size_t>(i)] = i;
  int player = PlayerRecordIndex(board);
  if (shown > 0 && player >= shown) records.back() = player;
  return records;
}

int LeaderboardUI::ShowRows(const Leaderboard& board) {
  for (auto& item : Items) item->GetGameObject().SetActive(false);
  std::vector<int> records = RowRecords(board, Items.Count());
  int playerRow = 0;
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    int i = records[static_cast<size_t>(row)];
    const Leaderboard::Data& record = board.UsersData[i];
    bool isPlayer = IsPlayerRecord(board, record);
    int place = i < Leaderboard::TOP_COUNT ? i + 1 : board.PlayerData->Place;
    Items[row]->Setup(place, record.UserName, record.Score, isPlayer);
    Items[row]->GetGameObject().SetActive(true);
    if (isPlayer) playerRow = row;
  }
  return playerRow;
}

}  // namespace game
