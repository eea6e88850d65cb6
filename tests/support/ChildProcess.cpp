/*
 * Starts a program with fork and execve and collects how it ended. Start prepares the strings and
 * pointer arrays before the fork, so that the child only has to open, redirect and exec. Its
 * process id goes to Wait, whose status ExitCode turns into one number.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace engine {

namespace {

// This process's environment with the launch's own variables in place of any of the same name,
// made before the fork: between fork and exec the child may only make async-signal-safe calls.
std::vector<std::string> ChildEnvironment(const ChildProcess::Launch& launch) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable(*entry);
    bool replaced = false;
    // The "=" keeps a name from matching a longer one that begins with it.
    for (const auto& [name, value] : launch.Environment) replaced = replaced || variable.starts_with(name + "=");
    if (!replaced) variables.push_back(std::move(variable));
  }
  for (const auto& [name, value] : launch.Environment) variables.push_back(name + "=" + value);
  return variables;
}

// The pointers lead into `texts`, which must stay alive and unchanged until execve; the null ends
// the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int ChildProcess::Start(const Launch& launch) {
  if (launch.Arguments.empty()) return -1;
  std::vector<std::string> arguments = launch.Arguments;
  std::vector<std::string> variables = ChildEnvironment(launch);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(variables);
  std::string folder = launch.WorkingFolder.string();
  std::string errors = launch.ErrorFile.empty() ? "/dev/null" : launch.ErrorFile.string();
  pid_t child = ::fork();
  if (child == 0) {
    // Opened before chdir, so a relative path counts from the parent's folder.
    int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_WRONLY);
    // Failures in the child show up as exit code 127, not as -1 from Start.
    if (err < 0 || null < 0 || (!folder.empty() && ::chdir(folder.c_str()) != 0)) ::_exit(127);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return child;
}

ChildProcess::Ended ChildProcess::Wait(int pid) {
  Ended ended;
  // To wait4, 0 or a negative id would mean a whole group of children.
  if (pid <= 0) return ended;
  rusage usage{};
  int status = 0;
  while (::wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return ended;
  ended.Status = status;
  ended.MaxResidentKb = usage.ru_maxrss;
  return ended;
}

int ChildProcess::ExitCode(int status) {
  if (status < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace engine
