// Everything the game remembers about the player between runs, in two records kept by the
// progress store. Code fetches the records through Progress::game() and Progress::settings()
// each time and keeps no reference across a load or a reset.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/List.h"
#include "game/core/ProgressBase.h"
#include "game/core/RecordField.h"

namespace game {

class Progress : public ProgressBase<Progress> {
 public:
  // Entries of each ownership list on a first run.
  static constexpr int STARTING_LIST_LENGTH = 20;

  struct Game {
    bool IsSetup = false;  // the starting data has run once
    bool IsMusic = true;
    bool IsSound = true;  // the live sound switch
    bool IsNotifications = true;
    int32_t CurrentLevel = 0;  // levels completed; selects the level pattern
    int32_t KeyGotOnLevel = -1;
    int32_t Coins = 0;
    int32_t Crystals = 0;
    int32_t Keys = 0;
    int32_t CurrentCar = 0;      // index into the car catalogue
    int32_t CurrentTrailer = 0;  // index into the trailer catalogue
    engine::List<bool> Cars;      // entry i: car i is owned
    engine::List<bool> Trailers;  // entry i: trailer i is owned
    bool IsDiscordReward = false;
    std::string UserName = "no_name_player";
    int32_t Retention = 0;  // times the analytics object was enabled
    bool IsAnalyticsInit = false;
    bool ShowGarageTutorial = false;

    static constexpr auto Fields() {
      return std::tuple{RecordField{"IsSetup", &Game::IsSetup},
                        RecordField{"IsMusic", &Game::IsMusic},
                        RecordField{"IsSound", &Game::IsSound},
                        RecordField{"IsNotifications", &Game::IsNotifications},
                        RecordField{"CurrentLevel", &Game::CurrentLevel},
                        RecordField{"KeyGotOnLevel", &Game::KeyGotOnLevel},
                        RecordField{"Coins", &Game::Coins},
                        RecordField{"Crystals", &Game::Crystals},
                        RecordField{"Keys", &Game::Keys},
                        RecordField{"CurrentCar", &Game::CurrentCar},
                        RecordField{"CurrentTrailer", &Game::CurrentTrailer},
                        RecordField{"Cars", &Game::Cars},
                        RecordField{"Trailers", &Game::Trailers},
                        RecordField{"IsDiscordReward", &Game::IsDiscordReward},
                        RecordField{"UserName", &Game::UserName},
                        RecordField{"Retention", &Game::Retention},
                        RecordField{"IsAnalyticsInit", &Game::IsAnalyticsInit},
                        RecordField{"ShowGarageTutorial", &Game::ShowGarageTutorial}};
    }
  };

  // Stored only; the live sound switch is Game::IsSound.
  struct Settings {
    bool IsSetup = false;
    bool IsSound = true;
    bool IsVibration = true;
    bool FirstShopAnim = false;

    static constexpr auto Fields() {
      return std::tuple{RecordField{"IsSetup", &Settings::IsSetup}, RecordField{"IsSound", &Settings::IsSound},
                        RecordField{"IsVibration", &Settings::IsVibration},
                        RecordField{"FirstShopAnim", &Settings::FirstShopAnim}};
    }
  };

  // The current records of the holder; the first use creates and loads it.
  static Game& game();
  static Settings& settings();

  // Fills empty ownership lists, owns car 0 and trailer 0, marks the first set-up done.
  void SetupStartingProgressData() override;
  // Deletes every key of the store and starts both records afresh.
  void Reset();
  // Reset() on the holder, then the starting data again.
  static void ResetProgress();

 private:
  friend class ProgressBase<Progress>;

  static constexpr auto StoredFields() {
    return std::tuple{RecordField{"_settings", &Progress::_settings}, RecordField{"_game", &Progress::_game}};
  }

  Settings _settings;
  Game _game;
};

}  // namespace game
