#include "engine/core/AssetFolder.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Content, shaders and strings all follow the environment when it names a folder, and a run
// from the build tree reads the source tree's assets otherwise.
TEST(AssetFolderTest, EnvironmentFirstThenTheBuildsOwnAssets) {
  ::setenv("TOWLINE_ASSETS_DIR", "/somewhere/assets", 1);
  EXPECT_EQ(AssetFolder::Root(), "/somewhere/assets");
  ::unsetenv("TOWLINE_ASSETS_DIR");
  EXPECT_EQ(AssetFolder::Root(), TOWLINE_ASSETS_DIR);
  EXPECT_TRUE(std::filesystem::is_directory(AssetFolder::Root() / "shaders"));
}

}  // namespace
}  // namespace engine
