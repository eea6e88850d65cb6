/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor; the destructor closes that
 * descriptor, which releases the lock.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The create error is ignored because a folder that is still missing fails here with its own
  // errno.
  int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) {
    reason = std::strerror(errno);
    return;
  }
  if (::flock(opened, LOCK_EX | LOCK_NB) == 0) {
    descriptor = opened;
    state = State::Held;
    return;
  }
  // errno is read before close, which may overwrite it.
  state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
  reason = std::strerror(errno);
  ::close(opened);
}

DataFolderLock::~DataFolderLock() {
  if (descriptor >= 0) ::close(descriptor);
}

}  // namespace engine
