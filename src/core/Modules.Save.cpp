// Saved progress of Modules: LoadDataSave and one save operation per value, both
// driven by the table of saved values.
#include "core/Modules.hpp"

#include <climits>

#include <nlohmann/json.hpp>

#include "core/GameConfig.hpp"
#include "core/SaveLoadData.hpp"
#include "core/SavedValues.hpp"
#include "localization/AllLanguages.hpp"
#include "localization/CountryCodes.hpp"
#include "platform/Device.hpp"
#include "platform/Log.hpp"

namespace {

// Reads one protected value into its members; a text not of its form or out of
// its bounds reads as absent, with a log line, and the default applies.
void Load(const SavedValue& value) {
  const std::string text = SaveLoadData::LoadData(value.key, true);
  if (!text.empty()) {
    if (value.read(text)) return;
    platform::Log("save: \"" + value.key + "\" holds " + platform::Quoted(text) + ", not " + value.Bounds() +
                  "; its default \"" + value.fallback + "\" applies");
  }
  value.read(value.fallback);
}

// Writes one protected value from its members. Members the form cannot hold
// (a negative count) are not saved: the stored value stays, with a log line.
void Save(std::string_view key) {
  const SavedValue* value = FindSavedValue(key);
  if (!value) {
    platform::Log("save: no saved value has the key \"" + std::string(key) + "\"");
    return;
  }
  if (const std::optional<std::string> text = value->write()) {
    SaveLoadData::SaveData(value->key, *text, true);
    return;
  }
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  value->dump(members);
  platform::Log("save: \"" + value->key + "\" is not saved: " + platform::Quoted(members.dump()) +
                " is not " + value->Bounds() + "; the stored value stays");
}

// Whether the store holds protected values of which not one deciphers under
// the device's key: progress saved under another device identifier. Values with
// characters outside the cipher's table never validate and tell nothing.
bool WrittenUnderAnotherKey() {
  const platform::Store& store = SaveLoadData::store();
  bool others = false;
  auto check = [&](const std::string& key) {
    const std::string plain = store.GetString(key), twin = store.GetString(key + "mh");
    if (plain.empty() || twin.empty() || plain.find_first_not_of(SaveLoadData::banKyTu) != std::string::npos)
      return true;
    if (SaveLoadData::GiaiMaVigenere(twin, SaveLoadData::khoaBiMat) == plain) return false;
    others = true;
    return true;
  };
  for (const SavedValue& value : SavedValues())
    if (!check(value.key)) return false;
  return check("SaveOldDay") && others;
}

// Once, while "SaveCheckLanguage" asks for it: the system's language when the
// table supports it. Otherwise the stored choice, already read, stays.
void ChooseLanguage() {
  if (Modules::autoCheckLang == 1) {
    const int index = AllLanguages::IndexOfCode(CountryCodes::ToCountryCode(platform::Device::Language()));
    if (AllLanguages::Supported(index)) {
      Modules::indexLanguage = index;
      Modules::autoCheckLang = 0;
      const auto saves = SaveLoadData::SaveTogether();
      Modules::SaveCheckLanguage();
      Save("SaveSetLanguage");
    }
  }
  if (Modules::indexLanguage < 0) Modules::indexLanguage = 0;
  if (Modules::fbName == "Null")
    Modules::fbName = AllLanguages::Get(AllLanguages::topNoName(), Modules::indexLanguage);
}

// "SaveOldDay": day, month and year; anything else reads as the default 1;1;2000.
std::vector<int> LoadDay() {
  const std::string text = SaveLoadData::LoadData("SaveOldDay", true);
  if (text.empty()) return {1, 1, 2000};
  if (auto day = ParseCounts(text); day && day->size() == 3) return *day;
  platform::Log("save: \"SaveOldDay\" holds " + platform::Quoted(text) +
                ", which is not a date; it reads as 1;1;2000");
  return {1, 1, 2000};
}

void DailyReset() {
  const std::vector<int> day = LoadDay();
  const platform::DateTime today = platform::Device::Now();
  if (day[0] != today.day || day[1] != today.month || day[2] != today.year) {
    Modules::newMissions = true;
    Modules::newChallenge = true;
    const auto saves = SaveLoadData::SaveTogether();
    SaveLoadData::SaveData(
        "SaveOldDay",
        std::to_string(today.day) + ";" + std::to_string(today.month) + ";" + std::to_string(today.year),
        true);
    Modules::coinMaxInvite = 5000;
    Modules::SaveCheckInviteFB();
  } else {
    Modules::newMissions = false;
    Modules::newChallenge = false;
  }
}

}  // namespace

void Modules::UseDeviceKey() {
  const std::string device = platform::Device::UniqueIdentifier();
  SaveLoadData::khoaBiMat = device.empty() ? GameConfig::Get().saveCipherKey : device.substr(0, 5);
  if (WrittenUnderAnotherKey())
    SaveLoadData::store().SetAside(
        "holds progress saved under another device identifier (--device-id plays it with that one)");
}

void Modules::LoadDataSave() {
  // Saved values are bound to the device: the key is the start of its identifier.
  UseDeviceKey();

  // A new data version drops the saved track position (the runner's height stays).
  if (SaveLoadData::LoadInteger("SaveVersionCode", 0, 0, INT_MAX) != versionCode) {
    const auto saves = SaveLoadData::SaveTogether();
    SaveLoadData::SaveInteger("SaveVersionCode", versionCode);
    for (const char* key :
         {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"})
      SaveLoadData::DeleteVar(key);
  }

  for (const SavedValue& value : SavedValues())
    if (value.loaded) Load(value);
  ChooseLanguage();
  DailyReset();
}

void Modules::SaveScore() { Save("SaveScore"); }
void Modules::SaveCoin() { Save("SaveCoin"); }
void Modules::SaveKey() { Save("SaveKey"); }
void Modules::SaveSkis() { Save("SaveSkis"); }
void Modules::SaveHeadStart() { Save("SaveHeadStart"); }
void Modules::SaveMysteryBox() { Save("SaveMysteryBox"); }
void Modules::SaveScoreBooster() { Save("SaveScoreBooster"); }
void Modules::SaveBodyHero() { Save("SaveBodyHero"); }
void Modules::SaveSkisHero() { Save("SaveSkisHero"); }
void Modules::SaveLevelRocket() { Save("SaveLevelRocket"); }
void Modules::SaveLevelPower() { Save("SaveLevelPower"); }
void Modules::SaveLevelMagnet() { Save("SaveLevelMagnet"); }
void Modules::SaveLevelXPoint() { Save("SaveLevelXPoint"); }
void Modules::SaveLevelCable() { Save("SaveLevelCable"); }
void Modules::SaveLevelSkis() { Save("SaveLevelSkis"); }
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock"); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock"); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook"); }
void Modules::SaveCheckLanguage() { Save("SaveCheckLanguage"); }

void Modules::SaveSettingValue() {
  const auto saves = SaveLoadData::SaveTogether();
  for (const char* key : {"SaveSetLanguage", "SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect",
                          "SaveSkyEffect", "SaveSensitivity", "SaveCountryEnemy", "SaveCurvedWorld"})
    Save(key);
}

void Modules::SaveRateGame() { Save("SaveRateGame"); }
void Modules::SaveCheckInviteFB() { Save("SaveCheckInviteFB"); }
void Modules::SaveIndexTypeTerrain() { Save("SaveIndexTypeTerrain"); }
void Modules::SaveIndexRunTerrain() { Save("SaveIndexRunTerrain"); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain"); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain"); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain"); }
void Modules::SaveGameGuide() { Save("SaveGameGuide"); }
void Modules::SaveDataMissions() { Save("SaveDataMissions"); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge"); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld"); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld"); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay"); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom"); }
void Modules::SaveBonusWinFirst() { Save("SaveBonusWinFirst"); }
void Modules::SaveRaceResults() { Save("SaveRaceResults"); }
void Modules::SaveRaceOpen() { Save("SaveRaceOpen"); }
