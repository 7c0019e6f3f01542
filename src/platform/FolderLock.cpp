/*
 * Takes the folder's lock in the constructor and holds it for the object's lifetime through one
 * open descriptor, whose closing releases it.
 */
#include "platform/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / "velora.lock") {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // An existing file that can't be opened for writing can still be locked through a read-only
  // descriptor.
  if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  int rc;
  while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    state_ = State::owned;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::heldElsewhere : State::unavailable;
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
