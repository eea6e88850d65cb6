// The leaderboard's routines: each hands its request to the engine's exchange, waits for the
// answer without holding the frame, and fills the service's data as the screens expect it.
#include "game/services/Leaderboard.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/scores/NicknameRules.h"
#include "game/core/Progress.h"
#include "game/ui/LinkSettings.h"

namespace game {

namespace {

template <class T>
engine::WaitUntil Answered(const typename engine::ScoresReply<T>::Handle& reply) {
  // The condition holds its own copy of the handle, so it doesn't depend on the caller's variable
  // while it waits.
  return engine::WaitUntil{[reply] { return reply->Done; }};
}

}  // namespace

engine::ScoresService& Leaderboard::Exchange() {
  engine::ScoresService& exchange = engine::ScoresService::Get();
  // Checked on each call but applied only while no server is configured, so a server already in
  // place is never replaced from the settings.
  if (!exchange.IsConfigured() && !LinkSettings::Get().Scores.empty()) exchange.Configure(LinkSettings::Get().Scores);
  return exchange;
}

std::string Leaderboard::Nickname() {
  // The marker means no name was loaded or entered in this process, so the saved user name stands
  // in.
  std::string name = LoadedNickName == EMPTY_NICKNAME ? Progress::game().UserName : LoadedNickName;
  return engine::NicknameRules::Fit(name);
}

Leaderboard::Data Leaderboard::FromRecord(const engine::ScoreRecord& record) {
  return {record.Device, record.Name, record.Score, record.Place};
}

Leaderboard::Data Leaderboard::LocalRecord(const std::string& device) const {
  // One place after the known board: with 120 players this gives 121.
  return {device, Nickname(), Progress::game().CurrentLevel, players + 1};
}

void Leaderboard::LoadNickName(NameLoaded onNameLoaded) {
  if (!IsOnline()) return;
  StartRoutine(LoadNickCoroutine(engine::Application::DeviceUniqueIdentifier(), std::move(onNameLoaded)));
}

void Leaderboard::SaveUserScore() {
  if (!IsOnline()) return;
  StartRoutine(SaveScore(engine::Application::DeviceUniqueIdentifier(), Nickname(), Progress::game().CurrentLevel));
}

engine::Routine Leaderboard::GetTopScores() {
  if (!IsOnline()) co_return;
  // Taken before the wait, because this object can be destroyed while the answer is pending;
  // `self` is tested before any member is touched.
  engine::Ref<Leaderboard> self(this);
  auto reply = Exchange().FetchTop();
  co_await Answered<engine::ScoreTop>(reply);
  if (!self) co_return;
  if (!reply->Value) {
    self->LoadFailed = true;
    co_return;
  }
  self->players = reply->Value->Players;
  // The cap counts what the list already holds, so callers clear it before fetching again.
  for (const engine::ScoreRecord& record : reply->Value->Top)
    if (self->UsersData.Count() < TOP_COUNT) self->UsersData.Add(FromRecord(record));
  self->TopLoaded = true;
}

// The device is taken by value, so it lives in the routine's frame and is still valid after the
// wait.
engine::Routine Leaderboard::GetPlayerScoreAndPlace(std::string device) {
  if (!IsOnline()) co_return;
  engine::Ref<Leaderboard> self(this);
  auto reply = Exchange().FetchRecord(device);
  co_await Answered<engine::ScoreRecord>(reply);
  if (!self) co_return;
  // Status 404 means the server has no record for this device, which is a normal answer; any other
  // missing value counts as a failed load.
  if (reply->Value) self->PlayerData = FromRecord(*reply->Value);
  else if (reply->Status == 404) self->PlayerData = self->LocalRecord(device);
  else self->LoadFailed = true;
}

engine::Routine Leaderboard::GetPlayerScore(std::string device) {
  if (!IsOnline()) co_return;
  engine::Ref<Leaderboard> self(this);
  auto reply = Exchange().FetchRecord(device);
  co_await Answered<engine::ScoreRecord>(reply);
  if (!self || !reply->Value) co_return;
  // Place is left at its default of -1. A failed fetch changes nothing here, not even LoadFailed.
  self->PlayerData = Data{reply->Value->Device, reply->Value->Name, reply->Value->Score};
}

engine::Routine Leaderboard::LoadNickCoroutine(std::string device, NameLoaded onNameLoaded) {
  auto reply = Exchange().FetchNickname(device);
  co_await Answered<std::string>(reply);
  // No check of this object is needed after the wait, as only the static nickname and the
  // routine's own parameters are used. The callback must not be empty, since calling an empty
  // std::function throws.
  if (!reply->Value || reply->Value->empty()) co_return;
  LoadedNickName = *reply->Value;
  engine::Log::Info("Leaderboard nickname loaded: " + LoadedNickName);
  onNameLoaded(LoadedNickName);
}

engine::Routine Leaderboard::SaveScore(std::string deviceID, std::string userName, int score) {
  // The exchange keeps the save past this object, as a reload follows the level end at once.
  Exchange().Save(deviceID, score, userName);
  // Nothing is awaited; this statement is what makes the function a routine.
  co_return;
}

}  // namespace game
