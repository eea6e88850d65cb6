// The log's file sink on a full disk: the failure is said, not swallowed.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/FileSizeLimit.h"

namespace engine {
namespace {

// Fills a log file past a size cap and checks that the failed write is reported exactly once while
// later messages are still recorded.
constexpr rlim_t FULL_DISK_BYTES = 1024;
constexpr int LINES = 40;

TEST(LogTest, AFileThatCannotBeWrittenIsSaidAndGivenUp) {
  TemporaryFolder folder("log-test");
  Log::SetStderrEnabled(false);
  Log::ClearMemory();
  std::string path = (folder.Path() / "run.log").string();
  ASSERT_TRUE(Log::OpenFile(path));
  {
    support::FileSizeLimit full(FULL_DISK_BYTES);
    // Each line carries at least 66 characters, so 40 lines come to at least 2640 bytes, well past
    // the 1024-byte limit.
    for (int i = 0; i < LINES; ++i) Log::Info("line " + std::to_string(i) + std::string(60, '.'));
  }
  Log::Info("after the disk filled");
  EXPECT_EQ(Log::CountContaining("cannot write the log file " + path), 1);
  EXPECT_EQ(Log::CountContaining("after the disk filled"), 1) << "the other sinks go on";
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
