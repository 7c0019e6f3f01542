#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TempDir.hpp"

// The game binary run as a player or operator would, with what it printed.
struct VeloraResult {
  int exitCode = -1;
  std::string out;  // stdout: the machine-readable part
  std::string err;  // the log lines
};

// A replay file of tests/scenario/replays.
inline std::string ReplayFilePath(const std::string& name) {
  return std::string(VELORA_REPLAYS) + "/" + name;
}

inline VeloraResult RunVelora(const std::string& arguments) {
  const TempDir logs;
  const std::string errPath = (logs.path / "stderr").string();
  const std::string command = std::string(VELORA_BINARY) + " " + arguments + " 2>" + errPath;
  VeloraResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(errPath).rdbuf();
  result.err = err.str();
  return result;
}

// The game started in the background, for a test that signals it or acts while it plays.
class VeloraProcess {
 public:
  // `environment`: variables to set for it, such as {{"DISPLAY", ":5"}}.
  explicit VeloraProcess(const std::string& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    std::string command = "exec env";
    for (const auto& [name, value] : environment) command += " " + name + "=" + value;
    command += " " + std::string(VELORA_BINARY) + " " + arguments + " >" + (files_.path / "stdout").string() +
               " 2>" + (files_.path / "stderr").string();
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
  }
  ~VeloraProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  VeloraProcess(const VeloraProcess&) = delete;
  VeloraProcess& operator=(const VeloraProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }
  // Waits (at most `timeout`) until the log holds `text`.
  bool WaitForLog(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(120)) const {
    for (const auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
      if (Read("stderr").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Waits (at most `timeout`) until the game has used `seconds` of processor time: a measure of the
  // frames it has played that holds on a busy machine, where wall time does not.
  bool WaitForWork(double seconds, std::chrono::seconds timeout = std::chrono::seconds(300)) const {
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
      std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
      std::string all((std::istreambuf_iterator<char>(stat)), {});
      // utime and stime are fields 14 and 15, counted after the name's closing parenthesis
      std::istringstream fields(all.substr(all.rfind(')') + 2));
      std::string field;
      double used = 0;
      for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) used += std::stod(field) / tick;
      if (used >= seconds) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits for the exit; the exit code is -1 after a signal ended it.
  VeloraResult Wait() {
    int status = 0;
    VeloraResult result;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return result;
    pid_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read("stdout");
    result.err = Read("stderr");
    return result;
  }

 private:
  std::string Read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(files_.path / name).rdbuf();
    return text.str();
  }

  TempDir files_;
  pid_t pid_ = -1;
};
