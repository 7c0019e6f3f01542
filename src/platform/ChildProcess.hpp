#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A program this process started: its stdout on a pipe, its stderr shared with ours or
// appended to a file.
// Stopped (SIGTERM, then SIGKILL after a grace time) when the object ends, and sent SIGTERM
// when this process dies (the thread that started it must live as long as the process).
class ChildProcess {
 public:
  // Starts `program` with `arguments` (no shell), its stderr appended to `errorLog` when one is
  // named; empty when it cannot be started or the log cannot be opened.
  static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                           const std::vector<std::string>& arguments,
                                           const std::filesystem::path& errorLog = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // The next line of its stdout (without the line feed); empty when none came within `timeout`
  // or the program closed its stdout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // SIGTERM, waiting up to `grace` before SIGKILL; its exit code (128 + signal when killed).
  int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
  // SIGTERM without waiting: the program ends on its own time, after this process if need be.
  void StopWithoutWaiting();

 private:
  ChildProcess(pid_t pid, int out) : pid_(pid), out_(out) {}

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace platform
