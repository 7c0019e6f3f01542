#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.hpp"

// The game binary run as a player or operator would, with what it printed.
struct VeloraResult {
  int exitCode = -1;
  std::string out;  // stdout: the machine-readable part
  std::string err;  // the log lines
};

// A replay file of tests/scenario/replays.
inline std::string ReplayFilePath(const std::string& name) { return std::string(VELORA_REPLAYS) + "/" + name; }

inline VeloraResult RunVelora(const std::string& arguments) {
  const TempDir logs;
  const std::string errPath = (logs.path / "stderr").string();
  const std::string command = std::string(VELORA_BINARY) + " " + arguments + " 2>" + errPath;
  VeloraResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(errPath).rdbuf();
  result.err = err.str();
  return result;
}
