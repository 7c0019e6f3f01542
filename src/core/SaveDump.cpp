#include "core/SaveDump.hpp"

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"

std::string DumpSaveJson() {
  using M = Modules;
  const nlohmann::ordered_json dump = {
      {"versionCode", M::versionCode},
      {"totalUseGame", M::totalUseGame},
      {"totalScore", M::totalScore},
      {"totalCoin", M::totalCoin},
      {"totalKey", M::totalKey},
      {"totalSkis", M::totalSkis},
      {"totalHeadStart", M::totalHeadStart},
      {"totalScoreBooster", M::totalScoreBooster},
      {"codeHeroUse", M::codeHeroUse},
      {"codeSkisUse", M::codeSkisUse},
      {"levelUpgradeRocket", M::levelUpgradeRocket},
      {"levelUpgradePower", M::levelUpgradePower},
      {"levelUpgradeMagnet", M::levelUpgradeMagnet},
      {"levelUpgradeXPoint", M::levelUpgradeXPoint},
      {"levelUpgradeCable", M::levelUpgradeCable},
      {"levelUpgradeSkis", M::levelUpgradeSkis},
      {"listHeroUnlock", M::listHeroUnlock},
      {"listSkisUnlock", M::listSkisUnlock},
      {"bonusFacebook", M::bonusFacebook},
      {"autoCheckLang", M::autoCheckLang},
      {"indexLanguage", M::indexLanguage},
      {"volumeBackground", M::volumeBackground},
      {"volumeAction", M::volumeAction},
      {"reducedEffect", M::reducedEffect},
      {"skyEffect", M::skyEffect},
      {"valueSensitivity", M::valueSensitivity},
      {"countryEnemy", M::countryEnemy},
      {"curvedWorld", M::curvedWorld},
      {"clickRate", M::clickRate},
      {"coinMaxInvite", M::coinMaxInvite},
      {"indexTypeTerrain", M::indexTypeTerrain},
      {"indexRunTerrain", M::indexRunTerrain},
      {"pointRunTerrain", M::pointRunTerrain},
      {"pointHeroTerrain", M::pointHeroTerrain},
      {"listCodeTerrain", M::listCodeTerrain},
      {"gameGuide", M::gameGuide},
      {"newMissions", M::newMissions},
      {"newChallenge", M::newChallenge},
      {"dataMissionsUse", M::dataMissionsUse},
      {"dataChallengeUse", M::dataChallengeUse},
      {"dataMissionsOld", M::dataMissionsOld},
      {"dataChallengeOld", M::dataChallengeOld},
      {"namePlayOnline", M::namePlayOnline},
      {"nameRoomOnline", M::nameRoomOnline},
      {"bonusFirst", M::bonusFirst},
      {"bonusWin", M::bonusWin},
      {"totalWin", M::totalWin},
  };
  return dump.dump(2);
}
