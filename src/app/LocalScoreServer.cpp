/*
 * Starts velora-server as a child process and learns its port from the first line it prints; the
 * failures it checks for are logged and returned as nothing, so the caller can play on offline.
 */
#include "app/LocalScoreServer.hpp"

#include "platform/Log.hpp"

std::optional<LocalScoreServer> LocalScoreServer::Start(const std::filesystem::path& dataDir) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "velora-server";
  if (ec || !std::filesystem::exists(program)) {
    platform::Log("velora: no velora-server beside the game; playing offline");
    return std::nullopt;
  }
  // its request lines go to a log of its own, the one before kept once it has grown large
  const std::filesystem::path log = dataDir / "velora-server.log";
  constexpr std::uintmax_t logCap = 4u << 20;
  // When there is no log yet, file_size reports the largest possible value, which is above the
  // cap, so ec has to be tested as well.
  if (std::filesystem::file_size(log, ec) > logCap && !ec) std::filesystem::rename(log, dataDir / "velora-server.log.old", ec);
  auto process = platform::ChildProcess::Start(
      program, {"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dataDir / "scores.sqlite").string(), "--threads", "4"},
      log);
  if (!process) {
    platform::Log("velora: cannot start " + program.string() + "; playing offline");
    return std::nullopt;
  }
  // its first line names the port it bound: "listening on 127.0.0.1:PORT"
  constexpr std::string_view ready = "listening on 127.0.0.1:";
  const std::optional<std::string> line = process->ReadLine(std::chrono::milliseconds(5000));
  // The size test catches a line that ends at the colon: it leaves the digit search no character
  // to refuse.
  if (!line || !line->starts_with(ready) || line->size() == ready.size() ||
      line->find_first_not_of("0123456789", ready.size()) != std::string::npos) {
    platform::Log("velora: the local score server did not come up; playing offline");
    return std::nullopt;
  }
  return LocalScoreServer(std::move(*process), "http://127.0.0.1:" + line->substr(ready.size()));
}
