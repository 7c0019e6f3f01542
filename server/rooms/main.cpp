// velora-rooms: the room service of the online race, on UDP.
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "ListenAddress.hpp"
#include "RoomClient.hpp"
#include "RoomServer.hpp"
#include "platform/Log.hpp"

namespace {

// Asks the velora-rooms at `address` for its health and prints it on one line; the exit code.
int AskHealth(const ListenAddress& address, const std::string& gameVersion) {
  // Exit codes: 0 when the answer says the directory is up or not in use, 1 when it is down, 3
  // when connecting fails or no health event comes in time.
  rooms::RoomClient client;
  if (!client.Connect(address.host, address.port, gameVersion, "health")) return 3;
  // The three seconds start once Connect has returned, so they cover the greeting and the health
  // answer but not the time Connect itself took.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < end)
    for (const auto& event : client.Poll(50)) {
      // Health is asked for only after the connected event has come out of Poll; the answer
      // arrives as a later event, so the loop keeps polling.
      if (event.kind == rooms::RoomEvent::Kind::connected) client.Health();
      if (event.kind != rooms::RoomEvent::Kind::health) continue;
      // Indexed by the numeric value of DirectoryState, so the words must stay in the enumerators'
      // order, and a new state needs a word here.
      static constexpr const char* kDirectory[] = {"none", "up", "down"};
      std::cout << "directory " << kDirectory[static_cast<int>(event.directory)] << "; rooms "
                << event.roomCount << "; players " << event.playerCount << "; " << event.text << std::endl;
      return event.directory == rooms::DirectoryState::down ? 1 : 0;
    }
  std::cerr << "velora-rooms: no answer from " << address.host << ":" << address.port << "\n";
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  // Set first, before anything below can log.
  platform::SetLogName("velora-rooms");
  CLI::App app{"velora-rooms: the room service of the online race (ENet over UDP)"};
  std::string listen, healthOf;
  rooms::RoomSettings settings;
  // Kept so that --health can exclude it: one run either serves or asks, and giving both is a
  // parse error.
  auto* listenOption = app.add_option("--listen", listen,
                                      "ADDR:PORT to serve on; port 0 takes a free one (printed on stdout)");
  app.add_option("--health", healthOf,
                 "ask the velora-rooms at ADDR:PORT for its health, print it and exit: 0 serving, 1 its "
                 "room directory is down, 3 no answer")
      ->excludes(listenOption);
  // Each option writes straight into settings, so one that is not given keeps the RoomSettings
  // default. capture_default_str copies the value held at this moment into the help text, so a
  // default has to be in place before its option is added.
  app.add_option("--game-version", settings.gameVersion, "the game version a client must connect with")
      ->capture_default_str();
  app.add_option("--max-clients", settings.maxClients, "connections at once")
      ->check(CLI::Range(2, 4095))
      ->capture_default_str();
  app.add_option("--max-message", settings.maxMessageBytes,
                 "bytes of one message; a bigger one drops its sender")
      ->check(CLI::Range(256, 65536))
      ->capture_default_str();
  app.add_option("--message-rate", settings.messagesPerSecond,
                 "messages a second a client may send (twice as many in a burst); more drops it")
      ->check(CLI::Range(1.0, 100000.0))
      ->capture_default_str();
  app.add_option("--byte-rate", settings.bytesPerSecond, "bytes a second a client may send, likewise")
      ->check(CLI::Range(1024.0, 1e9))
      ->capture_default_str();
  app.add_option("--timeout-ms", settings.timeoutMs, "a client that answers nothing for this long is gone")
      ->check(CLI::Range(500, 60000))
      ->capture_default_str();
  std::string redis, publicAddress;
  app.add_option("--redis", redis,
                 "HOST:PORT of the Redis server holding the room directory shared with other velora-rooms; "
                 "without it this process serves alone");
  app.add_option("--public", publicAddress,
                 "HOST:PORT other processes send clients to for this one's rooms (default: the --listen "
                 "host and the port bound; needed when listening on 0.0.0.0); port 0: the port bound");
  app.add_option("--directory-ttl-ms", settings.directoryTtlMs,
                 "a room leaves the directory this long after its process stopped refreshing it")
      ->check(CLI::Range(300, 600000))
      ->capture_default_str();
  // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help would
  // print to stderr and exit with 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "velora-rooms: " << e.what() << "\n" << app.help();
    return 2;
  }
  // Handled before --listen is checked and before signals are blocked: a health run needs no
  // listen address, and Ctrl-C still ends it in the usual way.
  if (!healthOf.empty()) {
    const auto asked = ParseListen(healthOf);
    if (!asked) {
      std::cerr << "velora-rooms: --health must be ADDR:PORT, not \"" << healthOf << "\"\n";
      return 2;
    }
    return AskHealth(*asked, settings.gameVersion);
  }
  // Checked by hand because marking the option as required would also refuse a run with --health
  // alone.
  if (listen.empty()) {
    std::cerr << "velora-rooms: --listen ADDR:PORT is needed (or --health ADDR:PORT)\n" << app.help();
    return 2;
  }
  const auto address = ParseListen(listen);
  if (!address) {
    std::cerr << "velora-rooms: --listen must be ADDR:PORT, not \"" << listen << "\"\n";
    return 2;
  }

  if (!redis.empty()) {
    const auto directory = ParseListen(redis);
    // Port 0 means "a free one" only when binding. Here it would be a port to connect to, so it is
    // refused.
    if (!directory || directory->port == 0) {
      std::cerr << "velora-rooms: --redis must be HOST:PORT, not \"" << redis << "\"\n";
      return 2;
    }
    // A host that is not empty is what turns the shared directory on; without --redis it stays
    // empty and the process serves alone.
    settings.directoryHost = directory->host;
    settings.directoryPort = directory->port;
  }
  if (!publicAddress.empty()) {
    const auto reachable = ParseListen(publicAddress);
    // The public address is only handed out through the directory, so giving it without --redis is
    // a usage error. Port 0 passes and stands for the port bound.
    if (!reachable || redis.empty()) {
      std::cerr << "velora-rooms: --public must be HOST:PORT, and goes with --redis\n";
      return 2;
    }
    settings.publicHost = reachable->host;
    settings.publicPort = reachable->port;
  }

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before the server is built and the thread below starts, because new threads inherit
  // the mask. A thread started earlier would leave both signals open, and one of them could then
  // end the process at once instead of reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  rooms::RoomServer server(settings);
  const int port = server.Bind(address->host, address->port);
  if (port < 0) {
    platform::Log("velora-rooms: cannot listen on " + listen);
    return 1;
  }
  // Takes one signal and turns it into Stop(), which only sets a flag that ends Serve(). Both
  // signals stay blocked afterwards, so a second Ctrl-C does not cut short the disconnecting of
  // clients.
  std::thread([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    platform::Log("velora-rooms: stopping");
    server.Stop();
  }).detach();
  std::cout << "listening on " << address->host << ":" << port << std::endl;
  server.Serve();
  return 0;
}
