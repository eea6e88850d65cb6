// The game's content, loaded once from the assets folder and kept for every later load of
// the gameplay scene: the level patterns in play order and the vehicle catalogue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/CatalogueContent.h"
#include "game/content/PatternContent.h"

namespace game {

class ContentLibrary {
 public:
  // The assets folder (engine::AssetFolder says which).
  static std::filesystem::path AssetsDir();
  // Loads on first use; a bad file raises a ContentError (and is tried again next time).
  static const ContentLibrary& Get();
  // Empty when the content loads, else the reason naming file and field.
  static std::string Check();
  // Forgets what was loaded, so the next use reads the files again.
  static void Reset();

  const std::vector<PatternContent>& Patterns() const { return patterns; }
  const CatalogueContent& Catalogue() const { return catalogue; }

 private:
  ContentLibrary(std::vector<PatternContent> patterns, CatalogueContent catalogue)
      : patterns(std::move(patterns)), catalogue(std::move(catalogue)) {}

  std::vector<PatternContent> patterns;
  CatalogueContent catalogue;
};

}  // namespace game
