// What the scores server says of a player and of its board.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ScoreRecord {
  std::string Device;
  std::string Name;
  int Score = 0;
  // One-based place on the whole board.
  int Place = -1;
};

struct ScoreTop {
  // Devices on the whole board.
  int Players = 0;
  // Best first.
  std::vector<ScoreRecord> Top;
};

}  // namespace engine
