/*
 * Finds the data and save folders from the environment and the executable's location, and holds
 * the chosen data root. FindDataRoot only returns a path; DataRoot changes when SetDataRoot is
 * called.
 */
#include "platform/Paths.hpp"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

// A local static is constructed on first use, so other static initialisers can call this.
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

std::filesystem::path FindDataRoot() {
  namespace fs = std::filesystem;
  // An empty variable counts as unset; any other value is returned without checking that the
  // folder exists.
  if (const char* env = std::getenv("VELORA_DATA"); env && *env) return env;
  std::error_code ec;
  // Linux links this path to the running executable; if it can't be read, the working directory is
  // used.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/app this tries /opt/game/bin/data, then /opt/game/data.
    for (const fs::path& candidate : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
      if (fs::is_directory(candidate, ec)) return candidate;
  }
  return fs::current_path(ec) / "data";
}

void SetDataRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& DataRoot() { return Root(); }

std::filesystem::path UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velora";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "velora";
}

}  // namespace platform
