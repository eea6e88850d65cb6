// Programs run without a shell: arguments, working folder, error file and environment reach
// the child; exit codes and signals come back; a child that never started is not waited for.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(ChildProcessTest, TheChildGetsItsArgumentsFolderErrorFileAndEnvironment) {
  TemporaryFolder folder("child-test");
  // The argument with a quote and a semicolon would mean something to a shell; here it is text.
  int child = ChildProcess::Start({{"/bin/sh", "-c", "printf '%s|%s|%s' \"$1\" \"$TOWLINE_CHILD\" \"$PWD\" >&2; exit 3",
                                    "sh", "a'b; c"},
                                   folder.Path(),
                                   folder.Path() / "errors.txt",
                                   {{"TOWLINE_CHILD", "set"}}});
  ASSERT_GT(child, 0);
  ChildProcess::Ended ended = ChildProcess::Wait(child);
  EXPECT_EQ(ChildProcess::ExitCode(ended.Status), 3);
  EXPECT_GT(ended.MaxResidentKb, 0);
  EXPECT_EQ(ReadText(folder.Path() / "errors.txt"), "a'b; c|set|" + folder.Path().string());
}

TEST(ChildProcessTest, AKilledChildReportsItsSignalAndAMissingProgramExitsWith127) {
  int sleeper = ChildProcess::Start({{"/bin/sleep", "30"}, {}, {}, {}});
  ASSERT_GT(sleeper, 0);
  ::kill(sleeper, SIGKILL);
  EXPECT_EQ(ChildProcess::ExitCode(ChildProcess::Wait(sleeper).Status), 128 + SIGKILL);

  int missing = ChildProcess::Start({{"/nonexistent/towline"}, {}, {}, {}});
  EXPECT_EQ(ChildProcess::ExitCode(ChildProcess::Wait(missing).Status), 127);
}

TEST(ChildProcessTest, NothingStartedIsNotWaitedFor) {
  EXPECT_EQ(ChildProcess::Start({}), -1);
  EXPECT_EQ(ChildProcess::Wait(-1).Status, -1);
  EXPECT_EQ(ChildProcess::ExitCode(-1), -1);
}

}  // namespace
}  // namespace engine
