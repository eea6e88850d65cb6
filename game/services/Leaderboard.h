// The leaderboard's data for its screens: the top list, this device's record and the
// nickname. The game exchanges nothing with a score server, so every operation returns at
// once and every routine ends on its first step without sending or changing anything.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Routine.h"
#include "game/core/Singletone.h"

namespace game {

class Leaderboard : public Singletone<Leaderboard> {
 public:
  static constexpr const char* EMPTY_NICKNAME = "{empty}";
  // A nickname holding this mark locks the nickname field.
  static constexpr const char* BANNED_MARK = "[BANNED]";
  // Records of the top list a server would send.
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

  // The callback is not invoked: there is no server to load from.
  void LoadNickName(NameLoaded onNameLoaded);
  void SaveUserScore();
  engine::Routine GetTopScores();
  engine::Routine GetPlayerScoreAndPlace(std::string device);
  engine::Routine GetPlayerScore(std::string device);

 private:
  engine::Routine LoadNickCoroutine(std::string device, NameLoaded onNameLoaded);
  engine::Routine SaveScore(std::string deviceID, std::string userName, int score);
};

}  // namespace game
