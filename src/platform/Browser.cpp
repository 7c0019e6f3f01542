#include "platform/Browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "platform/Log.hpp"

extern char** environ;

namespace platform {

bool Browser::IsWebAddress(const std::string& address) {
  constexpr std::size_t longest = 2000;
  if (!address.starts_with("http://") && !address.starts_with("https://")) return false;
  if (address.size() > longest) return false;
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool Browser::Open(const std::string& address) {
  if (address.empty()) return false;  // the deployment names no page
  if (!IsWebAddress(address)) {
    Log("browser: not an http(s) address; nothing opened");
    return false;
  }
  if (program.empty()) return false;
  std::string name = program, argument = address;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log("browser: cannot start " + program);
    return false;
  }
  // the opener ends on its own (a browser it starts lives on); reap it without holding the frame
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
