// Tests of the URL opener against a recording launcher: what is refused, what arrives, how.
#include "engine/platform/posix/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The test process adopts the detached launchers, so it can wait for them and can tell that
// none was started at all.
class UrlOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    record = root / "argv";
    launcher = root / "recorder";
    // Writes its argument count, its arguments one a line, then where its stdout and stderr go.
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "stdout=$(readlink /proc/$$/fd/1)\n"
                            << "stderr=$(readlink /proc/$$/fd/2)\n"
                            << "printf '%s\\n' \"$#\" \"$@\" \"$stdout\" \"$stderr\" > '"
                            << record.string() << ".part'\n"
                            << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);
    UrlOpener::SetLauncher(launcher.string());
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    Log::ClearMemory();
  }

  void TearDown() override {
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    UrlOpener::SetLauncher("xdg-open");
  }

  // The lines the launcher recorded, once it has finished.
  std::vector<std::string> WaitForRecord() {
    int status = 0;
    EXPECT_GT(waitpid(-1, &status, 0), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(record);
    return lines;
  }

  static bool NothingWasStarted() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

  TemporaryFolder folder{"url-test"};
  fs::path root = folder.Path();
  fs::path record;
  fs::path launcher;
};

TEST_F(UrlOpenerTest, HandsTheUrlOverAsOneUnalteredArgument) {
  const char* urls[] = {
      "https://example.com/",
      // Scheme and host in capitals, with a port.
      "HTTP://Example.COM:8080/path",
      // Everything a shell would act on, in the query.
      "https://example.com/find?q=a;b&c=$(reboot)&d=`id`&e='x'\"y\"|z>w<v\\u*",
      // A user and an IPv6 host.
      "https://player@[::1]:443/#top",
      // A query straight after the host.
      "http://example.com?ref=towline",
  };
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(UrlOpener::Open(url));
    EXPECT_EQ(WaitForRecord(), (std::vector<std::string>{"1", url, "/dev/null", "/dev/null"}));
  }
  EXPECT_TRUE(NothingWasStarted());
}

TEST_F(UrlOpenerTest, RefusesEverythingButWebPagesWithoutStartingAnything) {
  const std::string urls[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/file",
      "mailto:someone@example.com",
      "",
      // No host.
      "https://",
      "http:///path",
      "https://user@/path",
      // Not quite the scheme.
      "http:/example.com",
      "httpx://example.com",
      // A port that is not a number, an IPv6 host left open.
      "http://example.com:http/",
      "http://[::1/",
      // Spaces, control and non-ASCII characters anywhere.
      " https://example.com",
      "https://exa mple.com/",
      "https://example.com/\t",
      "https://example.com/\n--help",
      "https://example.com/\x1b[31m",
      "https://ex\xc3\xa4mple.com/",
      std::string("https://example.com/\0.txt", 25),
  };
  for (const auto& url : urls) EXPECT_FALSE(UrlOpener::Open(url)) << url;
  EXPECT_EQ(Log::CountContaining("refusing to open the URL"), static_cast<int>(std::size(urls)));
  EXPECT_TRUE(Log::Contains("\\x1b[31m"));
  EXPECT_TRUE(NothingWasStarted());
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(UrlOpenerTest, ReportsALauncherThatIsMissing) {
  const std::string programs[] = {(root / "missing").string(), "towline-no-such-launcher"};
  for (const auto& program : programs) {
    UrlOpener::SetLauncher(program);
    EXPECT_FALSE(UrlOpener::Open("https://example.com/")) << program;
  }
  EXPECT_EQ(Log::CountContaining("was not found"), 2);
  EXPECT_TRUE(NothingWasStarted());
}

TEST_F(UrlOpenerTest, ReportsALauncherThatCannotBeExecuted) {
  fs::path notAProgram = root / "not-a-program";
  std::ofstream(notAProgram) << "\x7f" "ELF but not really";
  fs::permissions(notAProgram, fs::perms::owner_all);
  UrlOpener::SetLauncher(notAProgram.string());
  EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
  EXPECT_TRUE(Log::Contains("cannot start"));
  int status = 0;
  ASSERT_GT(waitpid(-1, &status, 0), 0);  // the child that tried, then gave up
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

TEST_F(UrlOpenerTest, FindsTheLauncherInPath) {
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The recorder itself needs the usual PATH after ours.
  setenv("PATH", ("/nonexistent::" + root.string() + ":" + savedPath).c_str(), 1);
  UrlOpener::SetLauncher("recorder");
  bool opened = UrlOpener::Open("https://example.com/");
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(WaitForRecord().at(1), "https://example.com/");
}

}  // namespace
}  // namespace engine
