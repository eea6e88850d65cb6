#include "engine/runner/WindowModuleLoader.h"

#include "engine/platform/sdl/WindowModule.h"

#ifdef __EMSCRIPTEN__

namespace engine {

const WindowModule* WindowModuleLoader::Load() { return &WindowModule::Linked(); }

}  // namespace engine

#else

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::filesystem::path> Candidates() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) files.push_back(executable.parent_path().parent_path() / "lib" / "towline" / WindowModuleLoader::FILE_NAME);
  files.emplace_back(TOWLINE_BUILT_WINDOW_MODULE);
  return files;
}

const WindowModule* Open() {
  std::string failures;
  for (const auto& file : Candidates()) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      failures += " " + file.string() + ": not found;";
      continue;
    }
    // Never closed: the window, its GL backend and the sound device run on its code.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      failures += std::string(" ") + dlerror() + ";";
      continue;
    }
    using Entry = const WindowModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(dlsym(handle, WindowModule::ENTRY))) return entry();
    failures += " " + file.string() + ": no " + WindowModule::ENTRY + ";";
  }
  Log::Error("The window module cannot be loaded:" + failures);
  return nullptr;
}

}  // namespace

const WindowModule* WindowModuleLoader::Load() {
  static const WindowModule* module = Open();
  return module;
}

}  // namespace engine

#endif
