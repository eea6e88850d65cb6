/*
 * Resolves a function in a shared module through the dynamic loader. Candidate paths are tried in
 * order and each failure adds its reason to one string, which is logged only once no candidate has
 * given an address.
 */
#include "engine/core/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::filesystem::path> Candidates(const std::string& fileName) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // The first parent_path() drops the executable's name and the second its directory:
  // /opt/game/bin/run looks in /opt/game/lib/towline. If the link cannot be read, only the build's
  // own path is tried.
  if (!error) files.push_back(executable.parent_path().parent_path() / "lib" / "towline" / fileName);
  files.push_back(std::filesystem::path(TOWLINE_BUILT_MODULES) / fileName);
  return files;
}

}  // namespace

void* ModuleLoader::Entry(const std::string& fileName, const char* entry) {
  std::string failures;
  for (const auto& file : Candidates(fileName)) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      failures += " " + file.string() + ": not found;";
      continue;
    }
    // RTLD_NOW resolves the module's undefined functions here, so a missing one fails this
    // candidate instead of a later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      failures += std::string(" ") + dlerror() + ";";
      continue;
    }
    if (void* address = dlsym(handle, entry)) return address;
    failures += " " + file.string() + ": no " + entry + ";";
  }
  Log::Error("The module " + fileName + " cannot be loaded:" + failures);
  return nullptr;
}

}  // namespace engine
