/*
 * Takes one launch from the command line to its exit code, leaving at the first step that fails.
 * The data root is set before the configuration is loaded, because config.json is looked up under
 * it, and the session is built only once that has succeeded.
 */
#include <iostream>

#include "app/Options.hpp"
#include "app/Session.hpp"
#include "core/GameConfig.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"

int main(int argc, char** argv) {
  platform::SetLogName("velora");
  Options options;
  if (auto exit = ParseOptions(argc, argv, options)) return *exit;
  if (!Session::CheckDisplay(options)) return Session::exitNoWindow;
  platform::SetDataRoot(platform::FindDataRoot());
  if (!GameConfig::LoadShipped()) return 1;
  Session session(options);
  if (!session.ok()) return session.failure();
  if (options.dumpSave) {
    std::cout << session.DumpSave() << std::endl;
    return 0;
  }
  if (const int prepared = session.Prepare()) return prepared;
  // closing the window, a termination signal and the last frame all leave as a player would
  platform::Application::QuitOnTerminationSignals();
  int code = 0;
  if (options.headless)
    session.RunHeadless();
  else
    code = session.RunWindow();
  // Booked before the exit code is looked at, so a window run that returns an error still books
  // its run. The summary printed below therefore comes after the booking.
  const bool booked = session.BookRunOnClose();
  if (code) return code;
  if (session.replayFailed()) return Session::exitBadInput;
  std::cout << session.Summary() << std::endl;
  if (booked) session.PostScoreBeforeExit();
  return session.Finish();
}
