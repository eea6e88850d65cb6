// Thirty attempts of the autopilot with random presses, in this process: from attempt 10 to
// the last attempt up to 30 on the same pattern the live heap (beside the log's own lines) and
// the resident set hold steady. The run is seeded and headless at a fixed frame time, so it
// plays the same every time; the bounds catch a leak of some twenty kilobytes an attempt or
// more over the twelve attempts or more compared. Under AddressSanitizer a few attempts
// run, for its leak check at exit.
#include <gtest/gtest.h>

#include "bench/soak/SoakRun.h"
#include "tests/support/TemporaryFolder.h"

namespace bench {
namespace {

constexpr int FROM = 10;
constexpr int TO = MemoryUse::IsMeasured() ? 30 : 4;
constexpr long long HEAP_TOLERANCE = 256 * 1024;  // bytes
constexpr long RESIDENT_TOLERANCE_KB = 8 * 1024;

TEST(SoakRunTest, MemoryHoldsSteadyFromAttemptTenToThirty) {
  engine::TemporaryFolder dataDir("towline-soak");
  SoakRun::Settings settings;
  settings.Attempts = TO;
  settings.Seed = 7;
  settings.DataDir = dataDir.Path();
  SoakRun::Report report = SoakRun::Run(settings);

  ASSERT_EQ(report.ExitCode, 0);
  ASSERT_FALSE(report.Samples.empty());
  ASSERT_EQ(report.Samples.back().Attempt, TO);
  EXPECT_GT(report.Bursts, 0);
  if (!MemoryUse::IsMeasured()) return;
  SoakRun::Growth growth = report.Between(FROM, TO);
  ASSERT_GE(growth.To - FROM, 12) << "too few attempts on the pattern of attempt " << FROM;
  EXPECT_LT(growth.HeapBytesBesideLog, HEAP_TOLERANCE) << "heap grew by " << growth.HeapBytes << " B";
  EXPECT_LT(growth.ResidentKb, RESIDENT_TOLERANCE_KB);
}

}  // namespace
}  // namespace bench
