// Saved progress of Modules: LoadDataSave and one save operation per value.
#include "core/Modules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameConfig.hpp"
#include "core/SaveLoadData.hpp"
#include "localization/AllLanguages.hpp"
#include "localization/CountryCodes.hpp"
#include "platform/Device.hpp"
#include "platform/Random.hpp"

namespace {

// A protected value, or `fallback` when it is absent or rejected.
std::string Load(const std::string& key, const std::string& fallback) {
  std::string value = SaveLoadData::LoadData(key, true);
  return value.empty() ? fallback : value;
}

int LoadInt(const std::string& key, const std::string& fallback) {
  return Modules::IntParseFast(Load(key, fallback));
}

void Save(const std::string& key, const std::string& value) { SaveLoadData::SaveData(key, value, true); }
void SaveInt(const std::string& key, int value) { Save(key, std::to_string(value)); }

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(';', from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ';';
    out += items[i];
  }
  return out;
}

// A list of `count` fields, or the default when the stored list has fewer.
std::vector<std::string> LoadFields(const std::string& key, const std::string& fallback, std::size_t count) {
  std::vector<std::string> fields = Split(Load(key, fallback));
  return fields.size() >= count ? fields : Split(fallback);
}

int RoundClamped(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

// Positions: the value times 1000, rounded, with the sign outside the digits.
std::string FormatPosition(float value) {
  const long long scaled = RoundClamped(static_cast<double>(value) * 1000.0);
  return scaled < 0 ? std::string("-").append(std::to_string(-scaled)) : std::to_string(scaled);
}

float ParsePosition(const std::string& text) {
  const bool negative = !text.empty() && text.front() == '-';
  const float magnitude =
      static_cast<float>(Modules::IntParseFast(std::string_view(text).substr(negative ? 1 : 0))) / 1000.0f;
  return negative ? -magnitude : magnitude;
}

int IndexOf(const std::vector<std::string>& list, const std::string& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Supported(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < AllLanguages::listSupport.size() &&
         AllLanguages::listSupport[static_cast<std::size_t>(index)];
}

void ChooseLanguage() {
  bool fromSystem = false;
  if (Modules::autoCheckLang == 1) {
    const int index =
        IndexOf(AllLanguages::listLangShort, CountryCodes::ToCountryCode(platform::Device::Language()));
    if (Supported(index)) {
      Modules::indexLanguage = index;
      Modules::autoCheckLang = 0;
      Modules::SaveCheckLanguage();
      Save("SaveSetLanguage", AllLanguages::listLangShort[static_cast<std::size_t>(index)]);
      fromSystem = true;
    }
  }
  if (!fromSystem) {
    const int index = std::max(0, IndexOf(AllLanguages::listLangShort, Load("SaveSetLanguage", "EN")));
    if (Supported(index)) Modules::indexLanguage = index;
  }
  if (Modules::indexLanguage < 0) Modules::indexLanguage = 0;
  if (Modules::fbName == "Null")
    Modules::fbName = AllLanguages::Get(AllLanguages::topNoName, Modules::indexLanguage);
}

void DailyReset() {
  const std::vector<std::string> day = LoadFields("SaveOldDay", "1;1;2000", 3);
  const platform::DateTime today = platform::Device::Now();
  if (Modules::IntParseFast(day[0]) != today.day || Modules::IntParseFast(day[1]) != today.month ||
      Modules::IntParseFast(day[2]) != today.year) {
    Modules::newMissions = true;
    Modules::newChallenge = true;
    Save("SaveOldDay",
         std::to_string(today.day) + ";" + std::to_string(today.month) + ";" + std::to_string(today.year));
    Modules::coinMaxInvite = 5000;
    Modules::SaveCheckInviteFB();
  } else {
    Modules::newMissions = false;
    Modules::newChallenge = false;
  }
}

// Spaces removed; when nothing is left, `prefix` and a number from 0 to 999.
std::string LoadOnlineName(const std::string& key, const std::string& prefix) {
  std::string name = Load(key, "");
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  if (name.empty()) name = prefix + std::to_string(platform::Random::Range(0, 1000));
  return name;
}

}  // namespace

void Modules::LoadDataSave() {
  // Saved values are bound to the device: the key is the start of its identifier.
  const std::string device = platform::Device::UniqueIdentifier();
  SaveLoadData::khoaBiMat = device.empty() ? GameConfig::Get().saveCipherKey : device.substr(0, 5);

  totalScore = static_cast<float>(LoadInt("SaveScore", "100"));
  totalCoin = LoadInt("SaveCoin", "0");
  totalKey = LoadInt("SaveKey", "0");
  totalSkis = LoadInt("SaveSkis", "5");
  totalHeadStart = LoadInt("SaveHeadStart", "3");
  totalScoreBooster = LoadInt("SaveScoreBooster", "0");
  codeHeroUse = Load("SaveBodyHero", "001");
  codeSkisUse = Load("SaveSkisHero", "001");
  levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
  levelUpgradePower = LoadInt("SaveLevelPower", "0");
  levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
  levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
  levelUpgradeCable = LoadInt("SaveLevelCable", "0");
  levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");
  listHeroUnlock = Split(Load("SaveHeroUnlock", "001"));
  listSkisUnlock = Split(Load("SaveSkisUnlock", "001"));
  bonusFacebook = Load("SaveBonusFacebook", "No");
  autoCheckLang = LoadInt("SaveCheckLanguage", "1");
  ChooseLanguage();
  volumeBackground = LoadInt("SaveSetVolumeBG", "1");
  volumeAction = LoadInt("SaveSetVolumeAT", "1");
  reducedEffect = LoadInt("SaveReducedEffect", "0");
  valueSensitivity = LoadInt("SaveSensitivity", "60");
  countryEnemy = LoadInt("SaveCountryEnemy", "1");
  curvedWorld = LoadInt("SaveCurvedWorld", "1");
  clickRate = LoadInt("SaveRateGame", "0");
  coinMaxInvite = LoadInt("SaveCheckInviteFB", "5000");

  // A new data version drops the saved track position (the runner's height stays).
  platform::Store& store = SaveLoadData::store();
  if (store.GetInt("SaveVersionCode", 0) != versionCode) {
    store.SetInt("SaveVersionCode", versionCode);
    store.Flush();
    for (const char* key :
         {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"})
      SaveLoadData::DeleteVar(key);
  }

  indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
  indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
  pointRunTerrain = ParsePosition(Load("SavePointRunTerrain", "0"));
  pointHeroTerrain = ParsePosition(Load("SavePointHeroTerrain", "0"));
  listCodeTerrain = Load("SaveCodeRunTerrain", "");
  gameGuide = Load("SaveGameGuide", "YES");

  DailyReset();

  dataMissionsUse = Load("SaveDataMissions", "");
  dataChallengeUse = Load("SaveDataChallenge", "");
  dataMissionsOld = Load("SaveDataMissionsOld", "");
  dataChallengeOld = Load("SaveDataChallengeOld", "");

  namePlayOnline = LoadOnlineName("NetworkNamePlay", "Play");
  nameRoomOnline = LoadOnlineName("NetworkNameRoom", "Room");

  const std::vector<std::string> wins = LoadFields("SaveBonusWinFirst", "0;0;0", 3);
  bonusFirst = IntParseFast(wins[0]);
  bonusWin = IntParseFast(wins[1]);
  totalWin = IntParseFast(wins[2]);
}

void Modules::SaveScore() { SaveInt("SaveScore", RoundClamped(totalScore)); }
void Modules::SaveCoin() { SaveInt("SaveCoin", totalCoin); }
void Modules::SaveKey() { SaveInt("SaveKey", totalKey); }
void Modules::SaveSkis() { SaveInt("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { SaveInt("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { SaveInt("SaveScoreBooster", totalScoreBooster); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { SaveInt("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { SaveInt("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { SaveInt("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { SaveInt("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { SaveInt("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { SaveInt("SaveLevelSkis", levelUpgradeSkis); }
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", Join(listHeroUnlock)); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", Join(listSkisUnlock)); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }
void Modules::SaveCheckLanguage() { SaveInt("SaveCheckLanguage", autoCheckLang); }

void Modules::SaveSettingValue() {
  const std::string& code = AllLanguages::Get(AllLanguages::listLangShort, indexLanguage);
  Save("SaveSetLanguage", code.empty() ? AllLanguages::listLangShort.front() : code);
  SaveInt("SaveSetVolumeBG", volumeBackground);
  SaveInt("SaveSetVolumeAT", volumeAction);
  SaveInt("SaveReducedEffect", reducedEffect);
  SaveInt("SaveSkyEffect", skyEffect);
  SaveInt("SaveSensitivity", valueSensitivity);
  SaveInt("SaveCountryEnemy", countryEnemy);
  SaveInt("SaveCurvedWorld", curvedWorld);
}

void Modules::SaveRateGame() { SaveInt("SaveRateGame", clickRate); }
void Modules::SaveCheckInviteFB() { SaveInt("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveIndexTypeTerrain() { SaveInt("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveInt("SaveIndexRunTerrain", indexRunTerrain); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", FormatPosition(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", FormatPosition(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }

void Modules::SaveBonusWinFirst() {
  Save("SaveBonusWinFirst",
       std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}
