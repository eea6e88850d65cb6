// Loads the vehicle catalogue, refusing a file the cars could not be built from.
#pragma once

#include <filesystem>

#include "game/content/CatalogueContent.h"

namespace game {

class CatalogueLoader {
 public:
  // The progress record keeps 20 owned flags of each kind; the game has three offset lists.
  static constexpr int MAX_CARS = 20;
  static constexpr int MAX_TRAILERS = 3;

  static CatalogueContent Load(const std::filesystem::path& file);
};

}  // namespace game
