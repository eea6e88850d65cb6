// A fresh, empty folder of its own under the system's temporary folder, removed with
// everything in it when the object goes: for tests, benchmarks and tools that need a data
// folder no other run shares.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class TemporaryFolder {
 public:
  // Named `prefix` and six random characters; throws std::runtime_error when it cannot be made.
  explicit TemporaryFolder(std::string_view prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace engine
