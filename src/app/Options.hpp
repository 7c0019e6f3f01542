#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The most frames a session runs: about 190 days at 60 frames a second.
inline constexpr std::int64_t maxFrames = 1'000'000'000;

// What the command line asked for.
struct Options {
  bool headless = false;
  bool dumpSave = false;
  bool autoplay = false;   // start a run as soon as the menu is up
  bool autopilot = false;  // the autopilot plays (implies autoplay)
  std::int64_t frames = 600;
  std::uint32_t seed = 1;
  std::string dataDir;                  // empty: the user's data folder
  std::optional<std::string> deviceId;  // replaces the machine's own
  int width = 480, height = 800;        // --size WxH
  std::string screenshot;               // --screenshot PATH: the last frame as PNG
  bool framesGiven = false;             // a window runs until closed unless --frames is given
  int fps = 60;                         // headless frames a second; the window's frame cap
  std::optional<std::uint32_t> jitter;  // --jitter SEED: headless frame lengths vary
  std::string record;                   // --record FILE: every input event and frame length
  std::string replay;                   // --replay FILE: input played into the game
  std::string progress;                 // --progress FILE: the saved progress a replayed session started from
  std::string scoreServer;              // --score-server: replaces config.json's scoreServer
  std::string roomServer;               // --room-server: replaces config.json's roomServer
};

// Parses argv. Returns the exit code to leave with when the program should stop
// here (0 after --help, 2 after a usage error), having printed the usage.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);
