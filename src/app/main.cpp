#include <iostream>

#include "app/Options.hpp"
#include "app/Session.hpp"
#include "core/GameConfig.hpp"
#include "platform/Paths.hpp"

int main(int argc, char** argv) {
  Options options;
  if (auto exit = ParseOptions(argc, argv, options)) return *exit;
  if (!Session::CheckDisplay(options)) return Session::exitNoWindow;
  platform::SetDataRoot(platform::FindDataRoot());
  if (!GameConfig::LoadShipped()) return 1;
  Session session(options);
  if (!session.ok()) return session.folderInUse() ? Session::exitFolderInUse : 1;
  if (options.dumpSave) {
    std::cout << session.DumpSave() << std::endl;
    return 0;
  }
  if (const int exit = session.Prepare()) return exit;
  if (options.headless) {
    session.RunHeadless();
  } else if (const int exit = session.RunWindow()) {
    return exit;
  }
  if (session.replayFailed()) return 2;
  std::cout << session.Summary() << std::endl;
  return 0;
}
