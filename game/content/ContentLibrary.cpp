/*
 * Keeps one shared ContentLibrary behind a function-local static: Get fills it on demand, Check
 * turns a ContentError into text, and Reset empties it.
 */
#include "game/content/ContentLibrary.h"

#include <memory>

#include "engine/core/AssetFolder.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/ContentError.h"
#include "game/content/PatternLoader.h"

namespace game {

namespace {

std::unique_ptr<ContentLibrary>& Loaded() {
  static std::unique_ptr<ContentLibrary> loaded;
  return loaded;
}

}  // namespace

std::filesystem::path ContentLibrary::AssetsDir() { return engine::AssetFolder::Root(); }

const ContentLibrary& ContentLibrary::Get() {
  auto& loaded = Loaded();
  if (!loaded) {
    auto dir = AssetsDir();
    auto patterns = PatternLoader::LoadDirectory(dir / "levels");
    auto catalogue = CatalogueLoader::Load(dir / "vehicles" / "catalogue.json");
    // Set only once both loaders have succeeded, so a throw leaves the library unloaded.
    loaded.reset(new ContentLibrary(std::move(patterns), std::move(catalogue)));
  }
  return *loaded;
}

std::string ContentLibrary::Check() {
  try {
    Get();
    return "";
  } catch (const ContentError& e) {
    return e.what();
  }
}

// References from an earlier Get dangle after this.
void ContentLibrary::Reset() { Loaded().reset(); }

}  // namespace game
