/*
 * Fills one JSON object from the live members, each table row adding its own names; the ordered
 * type keeps them in insertion order.
 */
#include "core/SaveDump.hpp"

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"
#include "core/SavedValues.hpp"

std::string DumpSaveJson() {
  nlohmann::ordered_json dump = {{"versionCode", Modules::versionCode},
                                 {"totalUseGame", Modules::totalUseGame}};
  for (const SavedValue& value : SavedValues()) value.dump(dump);
  dump["newMissions"] = Modules::newMissions;
  dump["newChallenge"] = Modules::newChallenge;
  return dump.dump(2);
}
