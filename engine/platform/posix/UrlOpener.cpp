// Checks a URL, then starts the launcher on it in a detached process without a shell.
#include "engine/platform/posix/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/WebAddress.h"

namespace engine {

namespace {

constexpr const char* DEFAULT_LAUNCHER = "xdg-open";
constexpr const char* DEFAULT_PATH = "/usr/local/bin:/usr/bin:/bin";

std::string& Launcher() {
  static std::string program = DEFAULT_LAUNCHER;
  return program;
}

// Searches PATH as execvp would, but before forking, so the child only has to exec.
std::optional<std::string> FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0 ? std::optional(program) : std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : DEFAULT_PATH;
  while (!folders.empty()) {
    size_t end = std::min(folders.find(':'), folders.size());
    std::string folder(folders.substr(0, end));
    folders.remove_prefix(std::min(end + 1, folders.size()));
    // An empty entry would mean the working folder, where anything could be lying around.
    if (folder.empty()) continue;
    std::string candidate = folder + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void Report(int fd, int error) {
  ssize_t written = write(fd, &error, sizeof error);
  (void)written;
}

// Runs in the forked child: only async-signal-safe calls from here on. The child forks the
// launcher and exits at once, so the launcher is adopted by init and never left a zombie.
[[noreturn]] void StartDetached(const char* executable, char* const argv[], int report) {
  setsid();
  pid_t launcher = fork();
  if (launcher != 0) {
    if (launcher < 0) Report(report, errno);
    _exit(0);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    if (null > 2) close(null);
  }
  // The browser must not inherit the game's files; the report pipe closes on exec as well.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(executable, argv);
  Report(report, errno);
  _exit(127);
}

// True once the launcher has been exec'd: the report pipe closes empty on a successful exec
// and carries errno on any failure before it.
bool Launch(const std::string& executable, const std::string& program, const std::string& url) {
  std::string name = program;
  std::string argument = url;
  char* argv[] = {name.data(), argument.data(), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Warning(std::string("cannot start ") + program + ": " + std::strerror(errno));
    return false;
  }
  pid_t child = fork();
  if (child == 0) StartDetached(executable.c_str(), argv, report[1]);
  int error = child < 0 ? errno : 0;
  close(report[1]);
  if (child > 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    if (got != sizeof error) error = 0;
  }
  close(report[0]);
  if (error == 0) return true;
  Log::Warning("cannot start " + program + ": " + std::strerror(error));
  return false;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (std::string refusal = WebAddress::Refusal(url); !refusal.empty()) {
    Log::Warning("refusing to open the URL \"" + Printable::Escape(url) + "\": " + refusal);
    return false;
  }
  const std::string& program = Launcher();
  std::optional<std::string> executable = FindProgram(program);
  if (!executable) {
    Log::Warning("cannot open " + url + ": " + program + " was not found");
    return false;
  }
  Log::Info("opening " + url);
  return Launch(*executable, program, url);
}

void UrlOpener::SetLauncher(std::string program) { Launcher() = std::move(program); }

}  // namespace engine
