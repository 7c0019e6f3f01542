/*
 * Runs a program from the game's own folder as a child process on a loopback port and hands back
 * its address once it reports that it is listening. Start does this for a program of any name;
 * StartScoreServer only supplies the name and arguments of one.
 */
#include "app/LocalServer.hpp"

#include "platform/Log.hpp"

std::optional<LocalServer> LocalServer::Start(const std::filesystem::path& dataDir,
                                              const std::string& program,
                                              const std::vector<std::string>& arguments) {
  std::error_code ec;
  const std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / program;
  // ec is tested first: after a failed link read the folder is empty, and the bare program name
  // would be looked up in the working directory.
  if (ec || !std::filesystem::exists(path)) {
    platform::Log("velora: no " + program + " beside the game; playing without it");
    return std::nullopt;
  }
  // its log lines go to a log of its own, the one before kept once it has grown large
  const std::filesystem::path log = dataDir / (program + ".log");
  constexpr std::uintmax_t logCap = 4u << 20;
  if (std::filesystem::file_size(log, ec) > logCap && !ec)
    std::filesystem::rename(log, dataDir / (program + ".log.old"), ec);
  // Port 0 lets the system pick a free port, so the real one is known only from the program's
  // first line.
  std::vector<std::string> all{"--listen", "127.0.0.1:0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  auto process = platform::ChildProcess::Start(path, all, log);
  if (!process) {
    platform::Log("velora: cannot start " + path.string() + "; playing without it");
    return std::nullopt;
  }
  // its first line names the port it bound: "listening on 127.0.0.1:PORT"
  constexpr std::string_view ready = "listening on 127.0.0.1:";
  const std::optional<std::string> line = process->ReadLine(std::chrono::milliseconds(5000));
  if (!line || !line->starts_with(ready) || line->size() == ready.size() ||
      line->find_first_not_of("0123456789", ready.size()) != std::string::npos) {
    platform::Log("velora: the local " + program + " did not come up; playing without it");
    return std::nullopt;
  }
  return LocalServer(std::move(*process), "127.0.0.1:" + line->substr(ready.size()));
}

std::optional<LocalServer> LocalServer::StartScoreServer(const std::filesystem::path& dataDir) {
  return Start(dataDir, "velora-server",
               {"--db", "sqlite:" + (dataDir / "scores.sqlite").string(), "--threads", "4"});
}
