/*
 * Applies the board's rules before anything reaches the store, and turns each refusal into an
 * ApiError. Save hands the store a decision to run on the device's current state, so the check of
 * a score and its write are one step; a refusal thrown inside it passes out through the store.
 * Authorize is a separate call that Save does not make, so a caller must authorize a write first.
 */
#include "server/ScoreBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/scores/NicknameRules.h"
#include "engine/scores/ScoresApi.h"
#include "server/ApiError.h"
#include "server/DeviceToken.h"

namespace scores {

ScoreBoard::ScoreBoard(ScoreStore& store, BoardRules rules) : store(store), rules(std::move(rules)) {}

void ScoreBoard::CheckDevice(const std::string& device) {
  if (!engine::ScoresApi::IsDeviceId(device))
    throw ApiError(400, "bad_device", "a device id is 1 to 64 letters, digits, '-' or '_'");
}

// The stored name is left untouched by a ban; only what is shown changes.
std::string ScoreBoard::ShownName(const DeviceState& state) { return state.Banned ? BANNED_NAME : state.Name; }

DeviceState ScoreBoard::Known(const std::string& device) {
  CheckDevice(device);
  auto state = store.Device(device);
  if (!state) throw ApiError(404, "unknown_device", "no device " + device + " is registered");
  return *state;
}

std::string ScoreBoard::Register(const std::string& device) {
  CheckDevice(device);
  std::string token = DeviceToken::New();
  // The store's own answer decides, not a lookup beforehand, so of two registrations of one device
  // at once only one gets a token that works.
  if (!store.Register(device, DeviceToken::Hash(token), rules.Clock()))
    throw ApiError(409, "device_registered", "device " + device + " is registered already");
  return token;
}

void ScoreBoard::Authorize(const std::string& device, const std::string& token) {
  CheckDevice(device);
  if (token.empty()) throw ApiError(401, "missing_token", "a write needs the device's token as a Bearer token");
  // Only the hash is stored, so the token is hashed again to find its owner.
  auto owner = store.DeviceOfToken(DeviceToken::Hash(token));
  if (!owner) throw ApiError(401, "wrong_token", "the token is not one this server gave out");
  if (*owner != device) throw ApiError(403, "wrong_device", "the token belongs to another device");
}

int64_t ScoreBoard::Reachable(const DeviceState& state, int64_t nowMs) const {
  if (rules.LevelSeconds <= 0) return engine::ScoresApi::MAX_SCORE;
  // A clock that was set back would give negative seconds; they count as 0, so one level above the
  // best stays reachable.
  double seconds = std::max<double>(0, static_cast<double>(nowMs - state.BestAtMs) / 1000.0);
  // With a best of 4, 10 seconds a level and 25 seconds gone, this is 4 + 1 + 2 = 7.
  return state.Best + 1 + static_cast<int64_t>(std::floor(seconds / rules.LevelSeconds));
}

PlayerRecord ScoreBoard::Save(const std::string& device, int64_t score, const std::optional<std::string>& name) {
  CheckDevice(device);
  if (score < 0 || score > engine::ScoresApi::MAX_SCORE)
    throw ApiError(400, "bad_score", "a score is a level from 0 to " + std::to_string(engine::ScoresApi::MAX_SCORE));
  if (name)
    if (std::string refusal = engine::NicknameRules::Refusal(*name); !refusal.empty())
      throw ApiError(400, "bad_name", refusal);
  // Read once, so a decision the store repeats judges the score by the same time.
  int64_t now = rules.Clock();
  bool known = store.Update(device, [&](const DeviceState& state) -> std::optional<DeviceChange> {
    DeviceChange change;
    change.BestAtMs = now;
    // A banned device's new name is dropped without an error, while its score is still judged and
    // kept.
    if (name && !state.Banned && *name != state.Name) change.Name = *name;
    // A first save counts even at 0, which would not beat the initial best of 0; it is what puts
    // the device on the board.
    if (!state.OnBoard || score > state.Best) {
      int64_t reachable = Reachable(state, now);
      if (score > reachable)
        throw ApiError(422, "score_jump",
                       "a score of " + std::to_string(score) + " is more than can be played since the best of " +
                           std::to_string(state.Best) + " (at most " + std::to_string(reachable) + " now)");
      change.Best = score;
    }
    // An empty result tells the store to write nothing, so a lower or equal score keeps the old
    // best and the time it was reached.
    if (!change.Name && !change.Best) return std::nullopt;
    return change;
  });
  if (!known) throw ApiError(404, "unknown_device", "no device " + device + " is registered");
  return Record(device);
}

std::vector<PlayerRecord> ScoreBoard::Top(int count) {
  std::vector<PlayerRecord> top;
  // The store returns the best first, so the place is the number of records already added plus
  // one.
  for (const DeviceState& state : store.Top(count))
    top.push_back({state.Device, ShownName(state), state.Best, static_cast<int64_t>(top.size()) + 1});
  return top;
}

int64_t ScoreBoard::Players() { return store.Players(); }

PlayerRecord ScoreBoard::Record(const std::string& device) {
  DeviceState state = Known(device);
  // A device that has not saved yet would come in after everyone on the board.
  int64_t place = state.OnBoard ? store.PlaceOf(device) : store.Players() + 1;
  return {state.Device, ShownName(state), state.Best, place};
}

std::string ScoreBoard::Nickname(const std::string& device) { return ShownName(Known(device)); }

bool ScoreBoard::Ban(const std::string& device) {
  CheckDevice(device);
  return store.Ban(device);
}

}  // namespace scores
