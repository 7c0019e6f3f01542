#include <iostream>

#include "app/Options.hpp"
#include "app/Session.hpp"
#include "core/GameConfig.hpp"
#include "platform/Paths.hpp"

int main(int argc, char** argv) {
  Options options;
  if (auto exit = ParseOptions(argc, argv, options)) return *exit;
  platform::SetDataRoot(platform::FindDataRoot());
  if (!GameConfig::LoadShipped()) return 1;
  Session session(options);
  if (!session.ok()) return session.folderInUse() ? Session::exitFolderInUse : 1;
  if (options.dumpSave) {
    std::cout << session.DumpSave() << std::endl;
    return 0;
  }
  if (options.headless) {
    const auto summary = session.RunHeadless();
    if (!summary) return 1;
    std::cout << *summary << std::endl;
    return 0;
  }
  return session.RunWindow();
}
