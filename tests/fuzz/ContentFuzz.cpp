// libFuzzer target for the content readers: one JSON input read as a level pattern and as the
// vehicle catalogue. Either reader may refuse it, with a content error that names the file;
// any other exception, a crash or a sanitizer report is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/CatalogueLoader.h"
#include "game/content/ContentError.h"
#include "game/content/PatternLoader.h"

namespace {

// The readers take a file, as the game gives them; one per fuzzing process.
const std::filesystem::path& InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("towline-content-fuzz-" + std::to_string(::getpid()) + ".json");
  return file;
}

template <class Read>
void ReadOrRefuse(const char* reader, Read read) {
  try {
    read(InputFile());
  } catch (const game::ContentError& e) {
    if (e.File() != InputFile().string()) {
      std::fprintf(stderr, "%s: a refusal that does not name the file: %s\n", reader, e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: an exception other than a content error: %s\n", reader, e.what());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(InputFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ReadOrRefuse("level", [](const auto& file) { game::PatternLoader::Load(file); });
  ReadOrRefuse("catalogue", [](const auto& file) { game::CatalogueLoader::Load(file); });
  return 0;
}
