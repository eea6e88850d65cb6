// Where the game's content, shaders and strings are read from: one rule for every asset, so
// a source checkout, an installed package and a test's copy of the assets all work alike.
#pragma once

#include <filesystem>

namespace engine {

class AssetFolder {
 public:
  // $TOWLINE_ASSETS_DIR when it is set; else share/towline beside the running executable
  // (PREFIX/bin/towline reads PREFIX/share/towline) when that folder exists; else the folder
  // the build was configured with (the source tree's assets).
  static std::filesystem::path Root();
};

}  // namespace engine
