// One running game per data folder: a lock taken at start and held until the process ends, so
// that a second instance cannot write its stale records over the first one's saves.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Design note: the lock is an advisory flock on the folder itself rather than on a lock file.
// It needs no file that could be left behind by a crash, the kernel lets go of it when the
// process dies however it dies, and it can be taken in a folder we may only read.
class DataFolderLock {
 public:
  enum class State {
    Held,           // this process is the folder's one writer
    HeldByAnother,  // another running process holds the folder
    Unavailable,    // no lock could be taken (the folder cannot be made or opened); see Reason()
  };

  // Creates the folder when it is missing, then tries the lock without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State GetState() const { return state; }
  const std::string& Reason() const { return reason; }

 private:
  int descriptor = -1;  // the open folder while the lock is held, else -1
  State state = State::Unavailable;
  std::string reason;
};

}  // namespace engine
