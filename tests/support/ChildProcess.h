// Another program run without a shell, as tests, benchmarks and tools run the game: the
// arguments reach it as they are, it starts in a folder of its own, its output goes nowhere
// and its error stream into a file.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  struct Launch {
    std::vector<std::string> Arguments;  // the program's path first
    std::filesystem::path WorkingFolder;  // this process's own when empty
    std::filesystem::path ErrorFile;      // nowhere when empty
    std::vector<std::pair<std::string, std::string>> Environment;  // set for the child alone
  };

  struct Ended {
    int Status = -1;         // as waitpid gives it; -1 when there was nothing to wait for
    long MaxResidentKb = 0;  // the child's peak resident set
  };

  // The child's process id, or -1 when it cannot be started.
  static int Start(const Launch& launch);
  // Waits for a child that Start returned; a negative id is waited for by nobody.
  static Ended Wait(int pid);
  // The exit code of a wait status, 128 + the signal for a killed child, -1 for none.
  static int ExitCode(int status);
};

}  // namespace engine
