#include "engine/core/AssetFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// Read afresh on every call: tests point the environment at a copy of the assets.
std::filesystem::path InstalledBesideExecutable() {
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  auto installed = executable.parent_path().parent_path() / "share" / "towline";
  return std::filesystem::is_directory(installed, error) ? installed : std::filesystem::path{};
}

}  // namespace

std::filesystem::path AssetFolder::Root() {
  if (const char* dir = std::getenv("TOWLINE_ASSETS_DIR"); dir && *dir) return dir;
  if (auto installed = InstalledBesideExecutable(); !installed.empty()) return installed;
  return TOWLINE_BUILT_IN_ASSETS;
}

}  // namespace engine
