// Screenshots on disk: a whole PNG under the final name, or on a full disk the reason and no
// file at all under that name, not even a cut-off one.
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/FileSizeLimit.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int SIDE = 200;  // noise this size compresses to far more than the limit below
constexpr rlim_t FULL_DISK_BYTES = 8 * 1024;

std::vector<uint8_t> Noise() {
  std::mt19937 random(3);
  std::vector<uint8_t> rgba(SIDE * SIDE * 4);
  for (auto& byte : rgba) byte = static_cast<uint8_t>(random());
  return rgba;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(PngWriterTest, WritesAWholeFileUnderItsName) {
  TemporaryFolder folder("png-test");
  fs::path file = folder.Path() / "shots" / "shot.png";
  EXPECT_EQ(PngWriter::Write(file, SIDE, SIDE, Noise()), "");
  char signature[8] = {};
  std::ifstream(file, std::ios::binary).read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_EQ(FilesIn(file.parent_path()), std::vector<std::string>{"shot.png"});
}

TEST(PngWriterTest, AFullDiskGivesTheReasonAndLeavesNoFile) {
  TemporaryFolder folder("png-test");
  fs::path file = folder.Path() / "shot.png";
  std::string error;
  {
    support::FileSizeLimit full(FULL_DISK_BYTES);
    error = PngWriter::Write(file, SIDE, SIDE, Noise());
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
