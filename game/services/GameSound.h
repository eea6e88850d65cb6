// The game's effects, one for each event a player should hear.
#pragma once

namespace game {

enum class GameSound {
  Tap,            // any button
  Crash,          // the car hit an obstacle
  CargoLost,      // a piece of cargo fell off
  KeyCaught,
  CoinsCounted,   // the level reward on the completed panel
  CoinsDoubled,   // the x2 button
  ChestCoins,     // a chest opened on coins
  ChestCar,       // a chest opened on a car
  RouletteTick,   // the garage's random unlock moves its highlight
  RouletteWinner,
  CountdownTick,  // a whole second of the continue offer passed
  LevelComplete,
  LevelFailed,    // a crash or a time-out
};
inline constexpr int GAME_SOUND_COUNT = static_cast<int>(GameSound::LevelFailed) + 1;

}  // namespace game
