// velora-server: the score and content server of the game.
#include <CLI/CLI.hpp>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Database.hpp"
#include "Goals.hpp"
#include "ScoreServer.hpp"
#include "ScoreStore.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"

namespace {

// Store connections of one server; requests beyond them wait their turn.
constexpr int kStoreConnections = 16;

struct Address {
  std::string host;
  int port = 0;
};

// "HOST:PORT", the host an address or a name ("[::1]:8080" for IPv6), the port 0 to 65535.
std::optional<Address> ParseListen(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || colon + 6 < text.size())
    return std::nullopt;
  Address address{text.substr(0, colon), 0};
  if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
    address.host = address.host.substr(1, address.host.size() - 2);
  for (const char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    address.port = address.port * 10 + (c - '0');
  }
  if (address.port > 65535) return std::nullopt;
  return address;
}

// The goals of --content DIR replace the stored ones; without it an empty table takes the shipped goals.
bool LoadGoals(score::ScoreStore& store, const std::string& contentDir) {
  const bool replace = !contentDir.empty();
  const std::filesystem::path file =
      (replace ? std::filesystem::path(contentDir) : platform::FindDataRoot() / "server") / "goals.json";
  const auto missions = store.Goals(score::GoalKind::mission);
  const auto challenges = store.Goals(score::GoalKind::challenge);
  if (!missions || !challenges) return false;
  if (!replace && !missions->empty() && !challenges->empty()) return true;
  if (!replace && !std::filesystem::exists(file)) {
    platform::Log("no goals stored and no " + file.string() + ": the game is offered none");
    return true;
  }
  std::vector<std::string> errors;
  const auto lists = score::ReadGoals(file, errors);
  for (const std::string& error : errors) platform::Log(error);
  if (!lists) return false;
  if ((replace || missions->empty()) && !store.ReplaceGoals(score::GoalKind::mission, lists->missions)) return false;
  if ((replace || challenges->empty()) && !store.ReplaceGoals(score::GoalKind::challenge, lists->challenges))
    return false;
  platform::Log("goals taken from " + file.string());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetLogName("velora-server");
  CLI::App app{"velora-server: the score and content server of the game (form POSTs over HTTP/1.1)"};
  std::string listen, db, content;
  int threads = 64;
  app.add_option("--listen", listen, "ADDR:PORT to serve on; port 0 takes a free one (printed on stdout)")
      ->required();
  app.add_option("--db", db, "the store: sqlite:PATH (created when missing) or postgresql://USER@HOST:PORT/NAME")
      ->required();
  app.add_option("--content", content,
                 "folder whose goals.json replaces the stored missions and challenges at start "
                 "(without it, an empty store takes the data folder's server/goals.json)");
  app.add_option("--threads", threads, "connections served at once, 1 to 1024 (an idle keep-alive connection holds one for 2 s)")
      ->check(CLI::Range(1, 1024));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "velora-server: " << e.what() << "\n" << app.help();
    return 2;
  }
  const auto address = ParseListen(listen);
  if (!address) {
    std::cerr << "velora-server: --listen must be ADDR:PORT, not \"" << listen << "\"\n";
    return 2;
  }
  if (!score::IsStoreAddress(db)) {
    std::cerr << "velora-server: --db must be sqlite:PATH or postgresql://…, not \"" << db << "\"\n";
    return 2;
  }

  // SIGTERM and SIGINT are taken by one thread, which stops the server; every other thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  const auto pool = score::OpenStore(db, std::min(threads, kStoreConnections), error);
  if (!pool) {
    platform::Log("velora-server: " + error);
    return 1;
  }
  score::ScoreStore store(*pool);
  if (!store.Migrate()) {
    platform::Log("velora-server: the store's schema could not be brought up to date");
    return 1;
  }
  if (!LoadGoals(store, content)) {
    platform::Log("velora-server: the goals could not be loaded");
    return 1;
  }

  score::ScoreServer server(store, threads);
  const int port = server.Bind(address->host, address->port);
  if (port < 0) {
    platform::Log("velora-server: cannot listen on " + listen);
    return 1;
  }
  std::thread([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    platform::Log("velora-server: stopping");
    server.Stop();
  }).detach();
  std::cout << "listening on " << address->host << ":" << port << std::endl;
  return server.Serve() ? 0 : 1;
}
