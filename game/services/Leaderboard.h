// The leaderboard's data for its screens: the top list, this device's record and the
// nickname, exchanged with the scores server the player named (--scores, or "scores" in the
// link settings) through the engine's ScoresService. Without a server every operation returns
// at once and every routine ends on its first step without sending or changing anything.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Routine.h"
#include "engine/scores/ScoresService.h"
#include "game/core/Singletone.h"

namespace game {

class Leaderboard : public Singletone<Leaderboard> {
 public:
  static constexpr const char* EMPTY_NICKNAME = "{empty}";
  // A nickname holding this mark locks the nickname field.
  static constexpr const char* BANNED_MARK = "[BANNED]";
  // Records of the top list a server sends.
  static constexpr int TOP_COUNT = 50;

  struct Data {
    // The platform's unique identifier of the device the record is stored under.
    std::string DeviceID;
    std::string UserName;
    int Score = 0;
    // One-based place on the whole leaderboard; -1 until known.
    int Place = -1;
  };

  using NameLoaded = std::function<void(const std::string&)>;

  // The top list, best first; at most TOP_COUNT records.
  engine::List<Data> UsersData;
  // This device's record; none until fetched.
  std::optional<Data> PlayerData;
  // The nickname last loaded or entered; lives for the whole process.
  static inline std::string LoadedNickName = EMPTY_NICKNAME;
  // Set when the top list came (even an empty one) and when a fetch failed; the list screen
  // clears both with the data before it fetches.
  bool TopLoaded = false;
  bool LoadFailed = false;

  // The engine's exchange, given the settings' server when the command line named none.
  static engine::ScoresService& Exchange();
  // Whether a scores server is configured at all.
  static bool IsOnline() { return Exchange().IsConfigured(); }

  // Loads the nickname the server holds for this device into LoadedNickName and calls
  // `onNameLoaded` with it; nothing happens when there is none or no answer.
  void LoadNickName(NameLoaded onNameLoaded);
  // Sends the level and the nickname.
  void SaveUserScore();
  engine::Routine GetTopScores();
  // A device the server does not know yet gets a record of its own level and nickname, placed
  // after the whole board.
  engine::Routine GetPlayerScoreAndPlace(std::string device);
  // The device's record without its place.
  engine::Routine GetPlayerScore(std::string device);

 private:
  static std::string Nickname();
  static Data FromRecord(const engine::ScoreRecord& record);
  // This device's record before its first save reached the server.
  Data LocalRecord(const std::string& device) const;
  engine::Routine LoadNickCoroutine(std::string device, NameLoaded onNameLoaded);
  engine::Routine SaveScore(std::string deviceID, std::string userName, int score);

  // Devices on the whole board, as the last top list said.
  int players = 0;
};

}  // namespace game
