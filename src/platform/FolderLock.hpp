#pragma once
#include <filesystem>

namespace platform {

// One process at a time owns a folder: an advisory lock (flock) on DIR/velora.lock,
// taken without waiting and released when the owner ends, however it ends. The
// lock file itself stays.
class FolderLock {
 public:
  enum class State {
    owned,
    heldElsewhere,  // another process owns the folder
    unavailable,    // no lock file can be made there (a read-only folder); nobody can write there either
  };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::unavailable;
};

}  // namespace platform
