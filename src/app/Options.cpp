/*
 * Turns the command line into Options in two passes: CLI11 fills the fields and checks values one
 * at a time, then the code after the parse refuses combinations that do not fit together. Fields
 * are written in place, so when an exit code comes back the options may be partly filled. An
 * option that was not given leaves its field as the caller passed it.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

#include "core/GameConfig.hpp"
#include "platform/Log.hpp"
#include "platform/web/WebRequest.hpp"

#ifdef VELORA_HAS_WINDOW
#include "platform/desktop/Window.hpp"
#endif

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Velora: a three-lane endless runner.", "velora"};
  app.add_flag("--headless", options.headless, "Run without window, GPU or sound device");
  app.add_flag("--autoplay", options.autoplay, "Start a run as soon as the menu is up");
  app.add_flag("--autopilot", options.autopilot,
               "Let the autopilot play, run after run (implies --autoplay)");
  app.add_option("--frames", options.frames,
                 "Frames to run (default 600 headless; with --replay, to the file's end)")
      ->check(CLI::Range(std::int64_t{0}, maxFrames));
  app.add_option("--fps", options.fps, "Headless frames a second; the window's frame cap (default 60)")
      ->check(CLI::Range(1, 1000));
  app.add_option("--jitter", options.jitter, "Headless frames of varying length, drawn from this seed");
  app.add_option("--record", options.record, "Write every input event, web answer and frame length to FILE");
  app.add_option("--replay", options.replay, "Play the input of FILE into the game");
  app.add_option(
      "--progress", options.progress,
      "With --replay: start from the saved progress of FILE, as a posted replay carries it, in a data "
      "folder that holds none; the replay sends no web request");
  app.add_option("--seed", options.seed, "Seed of the game's random numbers");
  app.add_option("--data-dir", options.dataDir, "Folder of saved progress (default: $XDG_DATA_HOME/velora)")
      ->check([](const std::string& value) {
        // A check accepts a value by returning an empty text. An empty folder name is refused
        // because an empty dataDir stands for the default folder.
        return value.empty() ? std::string("must name a folder") : std::string();
      });
  app.add_option("--device-id", options.deviceId, "Device identifier to use instead of the machine's");
  app.add_option(
         "--score-server", options.scoreServer,
         "The score server: local (started on loopback), off, or its http(s) address (default: config.json)")
      ->check([](const std::string& value) {
        if (value == "local" || value == "off") return std::string();
        // An empty fault means the address is well formed; otherwise the fault ends up in the
        // usage error.
        const std::string fault = platform::WebAddressFault(value);
        return fault.empty() ? fault : "must be local, off or an http(s) address: " + fault;
      });
  app.add_option(
         "--room-server", options.roomServer,
         "The room service of the online race: local (started on loopback), off, or HOST:PORT (default: config.json)")
      ->check([](const std::string& value) {
        return GameConfig::IsRoomServerSetting(value) ? std::string()
                                                      : std::string("must be local, off or HOST:PORT");
      });
  app.add_flag("--dump-save", options.dumpSave, "Print the saved progress as loaded at start-up, as JSON");
  // Bound by reference, so it has to live until the parse; it is split into width and height at
  // the end.
  std::string size;
  app.add_option("--size", size, "Window size WxH (default 480x800)");
  app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG");
  try {
    // CallForHelp is itself a ParseError, so its handler has to come first, or --help would end as
    // a usage error with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "velora: " << platform::Printable(error.what()) << "\n\n" << app.help();
    return 2;
  }
  // The default is 600 too, so the value alone cannot tell --frames 600 from no option at all.
  options.framesGiven = app.count("--frames") > 0;
  auto usage = [&](const char* what) {
    std::cerr << "velora: " << what << "\n\n" << app.help();
    return 2;
  };
  if (!options.screenshot.empty() && options.headless)
    return usage(
        "--screenshot needs the window: a headless run draws nothing (SDL_VIDEODRIVER=offscreen draws "
        "the window offscreen)");
  // Tests whether a seed was given, not its value, so --jitter 0 counts as well.
  if (options.jitter && !options.headless)
    return usage("--jitter needs --headless: a window's frames are real");
  // Only an --autoplay given by the caller is refused here: the autopilot switches it on further
  // down, and only without a replay.
  if (!options.replay.empty() && options.autopilot && options.autoplay)
    return usage(
        "--replay with --autopilot presses the replay's controls and leaves the menu's tap to the "
        "autopilot: not with --autoplay");
  // All three companions are required together; for the data folder, this tests only that one was
  // named.
  if (!options.progress.empty() && (options.replay.empty() || !options.headless || options.dataDir.empty()))
    return usage("--progress plays a posted replay: it needs --replay, --headless and an empty --data-dir");
  // with a replay of presses the autopilot plays the runs the presses start (an online race)
  if (options.autopilot && options.replay.empty()) options.autoplay = true;
#ifdef VELORA_HAS_WINDOW
  // Without --size the width and height keep their defaults.
  if (!size.empty() && !platform::desktop::ParseSize(size, options.width, options.height))
    return usage("--size expects WxH, e.g. 480x800");
#endif
  return std::nullopt;
}
