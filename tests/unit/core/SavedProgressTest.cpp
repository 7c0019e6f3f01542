#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/LoadDataGame.hpp"
#include "core/SaveDump.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Time.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::DateTime;
using platform::SystemLanguage;
using M = Modules;

using SavedProgress = ModulesTest;

namespace {
// `prefix` followed by a number from 0 to 999.
bool IsGeneratedName(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string digits = name.substr(prefix.size());
  return !digits.empty() && digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}
}  // namespace

TEST_F(SavedProgress, FreshInstallLoadsTheDefaults) {
  M::LoadDataSave();
  EXPECT_EQ(M::totalCoin, 0);
  EXPECT_EQ(M::totalKey, 0);
  EXPECT_EQ(M::totalSkis, 5);
  EXPECT_EQ(M::totalHeadStart, 3);
  EXPECT_EQ(M::totalScoreBooster, 0);
  EXPECT_EQ(M::totalScore, 100);
  EXPECT_EQ(M::codeHeroUse, "001");
  EXPECT_EQ(M::codeSkisUse, "001");
  EXPECT_EQ(M::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(M::listSkisUnlock, std::vector<std::string>{"001"});
  for (int level : {M::levelUpgradePower, M::levelUpgradeMagnet, M::levelUpgradeRocket, M::levelUpgradeXPoint,
                    M::levelUpgradeCable, M::levelUpgradeSkis})
    EXPECT_EQ(level, 0);
  EXPECT_EQ(M::volumeBackground, 1);
  EXPECT_EQ(M::volumeAction, 1);
  EXPECT_EQ(M::valueSensitivity, 60);
  EXPECT_EQ(M::gameGuide, "YES");
  EXPECT_EQ(M::coinMaxInvite, 5000);
  EXPECT_TRUE(M::newMissions);
  EXPECT_TRUE(M::newChallenge);
  EXPECT_EQ(M::bonusFirst + M::bonusWin + M::totalWin, 0);
  EXPECT_EQ(M::indexLanguage, 0);
  EXPECT_EQ(M::fbName, "No name");
  EXPECT_EQ(store().GetInt("SaveVersionCode"), 2);
  EXPECT_EQ(Read("SaveOldDay"), "23;12;2026");
  EXPECT_EQ(SaveLoadData::khoaBiMat, deviceKey);
}

TEST_F(SavedProgress, CoinsEditedByHandLoadAsZero) {
  Saved("SaveCoin", "500");
  store().SetString("SaveCoin", "99999");
  M::LoadDataSave();
  EXPECT_EQ(M::totalCoin, 0);
}

TEST_F(SavedProgress, ValuesSavedOnAnotherDeviceLoadAsDefaults) {
  SaveLoadData::khoaBiMat = "other";
  Saved("SaveKey", "40");
  M::LoadDataSave();
  EXPECT_EQ(M::totalKey, 0);
}

TEST_F(SavedProgress, DailyResetOnlyOnTheFirstLaunchOfADay) {
  M::LoadDataSave();
  Saved("SaveCheckInviteFB", "1200");

  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_FALSE(M::newMissions);
  EXPECT_FALSE(M::newChallenge);
  EXPECT_EQ(M::coinMaxInvite, 1200);
  EXPECT_EQ(Read("SaveCheckInviteFB"), "1200");

  platform::Device::SetClock([] { return DateTime{2026, 12, 24, 8, 0, 0}; });
  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_TRUE(M::newMissions);
  EXPECT_EQ(M::coinMaxInvite, 5000);
  EXPECT_EQ(Read("SaveCheckInviteFB"), "5000");
  EXPECT_EQ(Read("SaveOldDay"), "24;12;2026");
}

TEST_F(SavedProgress, PositionsCarryTheirSignOutsideTheDigits) {
  store().SetInt("SaveVersionCode", 2);
  const std::pair<const char*, float> cases[] = {
      {"-1250", -1.25f}, {"375", 0.375f}, {"0", 0.0f}, {"-5", -0.005f}};
  for (auto [text, value] : cases) {
    Saved("SavePointRunTerrain", text);
    Saved("SavePointHeroTerrain", text);
    M::LoadDataSave();
    EXPECT_FLOAT_EQ(M::pointRunTerrain, value) << text;
    EXPECT_FLOAT_EQ(M::pointHeroTerrain, value) << text;
  }
}

TEST_F(SavedProgress, HeroUnlockListSplitsAtSemicolons) {
  Saved("SaveHeroUnlock", "001;003;007");
  M::LoadDataSave();
  EXPECT_EQ(M::listHeroUnlock, (std::vector<std::string>{"001", "003", "007"}));
}

TEST_F(SavedProgress, LanguageChoice) {
  struct Case {
    const char* what;
    const char* autoCheck;  // stored "SaveCheckLanguage", nullptr: none
    const char* code;       // stored "SaveSetLanguage", nullptr: none
    SystemLanguage system;
    int index;
    int autoCheckAfter;
  };
  const Case cases[] = {
      {"unknown stored code", "0", "XX", SystemLanguage::French, 0, 0},
      {"stored code", "0", "FR", SystemLanguage::English, 2, 0},
      {"stored code of an unsupported language", "0", "RU", SystemLanguage::English, 0, 0},
      {"system language once", nullptr, nullptr, SystemLanguage::German, 3, 0},
      {"unsupported system language", nullptr, "ES", SystemLanguage::Korean, 4, 1},
      {"system language without a table code", nullptr, nullptr, SystemLanguage::English, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveLoadData::DeleteAllVar();
    if (c.autoCheck) Saved("SaveCheckLanguage", c.autoCheck);
    if (c.code) Saved("SaveSetLanguage", c.code);
    platform::Device::SetLanguage(c.system);
    M::RestoreInitialValues();

    M::LoadDataSave();

    EXPECT_EQ(M::indexLanguage, c.index);
    EXPECT_EQ(M::autoCheckLang, c.autoCheckAfter);
    EXPECT_EQ(M::fbName, AllLanguages::topNoName[static_cast<std::size_t>(c.index)]);
    if (!c.autoCheck && c.autoCheckAfter == 0) {
      EXPECT_EQ(Read("SaveCheckLanguage"), "0");
      EXPECT_EQ(Read("SaveSetLanguage"), AllLanguages::listLangShort[static_cast<std::size_t>(c.index)]);
    }
  }
}

TEST_F(SavedProgress, LoggedInNameIsKept) {
  M::fbName = "Mira";
  M::LoadDataSave();
  EXPECT_EQ(M::fbName, "Mira");
}

TEST_F(SavedProgress, EmptyOrSpaceOnlyOnlineNamesAreGenerated) {
  for (const char* stored : {"", "   ", static_cast<const char*>(nullptr)}) {
    SaveLoadData::DeleteAllVar();
    if (stored) {
      Saved("NetworkNamePlay", stored);
      Saved("NetworkNameRoom", stored);
    }
    M::LoadDataSave();
    EXPECT_TRUE(IsGeneratedName(M::namePlayOnline, "Play")) << M::namePlayOnline;
    EXPECT_TRUE(IsGeneratedName(M::nameRoomOnline, "Room")) << M::nameRoomOnline;
    EXPECT_EQ(Read("NetworkNamePlay"), "");  // a generated name is not written back
  }
}

TEST_F(SavedProgress, NewDataVersionDropsTheTrackPositionButNotTheHeroHeight) {
  store().SetInt("SaveVersionCode", 1);
  Saved("SaveIndexTypeTerrain", "2");
  Saved("SaveIndexRunTerrain", "5");
  Saved("SavePointRunTerrain", "-1250");
  Saved("SavePointHeroTerrain", "3000");
  Saved("SaveCodeRunTerrain", "A00;B01");

  M::LoadDataSave();

  EXPECT_EQ(store().GetInt("SaveVersionCode"), 2);
  for (const char* key :
       {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"}) {
    EXPECT_FALSE(store().HasKey(key)) << key;
    EXPECT_FALSE(store().HasKey(std::string(key) + "mh")) << key;
  }
  EXPECT_EQ(M::indexTypeTerrain, 0);
  EXPECT_EQ(M::indexRunTerrain, 0);
  EXPECT_EQ(M::pointRunTerrain, 0);
  EXPECT_EQ(M::listCodeTerrain, "");
  EXPECT_FLOAT_EQ(M::pointHeroTerrain, 3);

  // The same version again keeps everything.
  Saved("SaveIndexRunTerrain", "5");
  M::LoadDataSave();
  EXPECT_EQ(M::indexRunTerrain, 5);
}

TEST_F(SavedProgress, ShortDeviceIdsStillKeyTheSave) {
  const std::pair<const char*, std::string> cases[] = {
      {"abcdefgh", "abcde"}, {"abc", "abc"}, {"", GameConfig::Get().saveCipherKey}};
  for (const auto& [id, key] : cases) {
    SCOPED_TRACE(id);
    platform::Device::SetUniqueIdentifier(id);
    SaveLoadData::khoaBiMat = key;
    Saved("SaveCoin", "321");
    M::RestoreInitialValues();
    M::LoadDataSave();
    EXPECT_EQ(SaveLoadData::khoaBiMat, key);
    EXPECT_EQ(M::totalCoin, 321);
  }
}

TEST_F(SavedProgress, ListsWithTooFewFieldsLoadAsTheirDefaults) {
  Saved("SaveOldDay", "23;12");  // would be today with a year
  Saved("SaveBonusWinFirst", "7");
  M::LoadDataSave();
  EXPECT_TRUE(M::newMissions);
  EXPECT_EQ(M::bonusFirst, 0);
  EXPECT_EQ(M::bonusWin, 0);
  EXPECT_EQ(M::totalWin, 0);

  Saved("SaveBonusWinFirst", "1;2;13");
  M::LoadDataSave();
  EXPECT_EQ(M::bonusFirst, 1);
  EXPECT_EQ(M::bonusWin, 2);
  EXPECT_EQ(M::totalWin, 13);
}

TEST_F(SavedProgress, EverySaveOperationLoadsBack) {
  M::totalScore = 1234.4f;
  M::totalCoin = 4321;
  M::totalKey = 17;
  M::totalSkis = 9;
  M::totalHeadStart = 6;
  M::totalScoreBooster = 2;
  M::codeHeroUse = "004";
  M::codeSkisUse = "006";
  M::levelUpgradeRocket = 1;
  M::levelUpgradePower = 2;
  M::levelUpgradeMagnet = 3;
  M::levelUpgradeXPoint = 4;
  M::levelUpgradeCable = 5;
  M::levelUpgradeSkis = 10;
  M::listHeroUnlock = {"001", "004"};
  M::listSkisUnlock = {"001", "002", "006"};
  M::bonusFacebook = "Yes";
  M::autoCheckLang = 0;
  M::indexLanguage = 4;
  M::volumeBackground = 0;
  M::volumeAction = 0;
  M::reducedEffect = 2;
  M::valueSensitivity = 35;
  M::countryEnemy = 0;
  M::curvedWorld = 0;
  M::clickRate = 1;
  M::coinMaxInvite = 2100;
  M::indexTypeTerrain = 3;
  M::indexRunTerrain = 8;
  M::pointRunTerrain = -3.5f;
  M::pointHeroTerrain = 0.25f;
  M::listCodeTerrain = "A00;C12";
  M::gameGuide = "NO";
  M::dataMissionsUse = "1;2;30;1;500";
  M::dataChallengeUse = "2;RUN;3;1,3";
  M::dataMissionsOld = "old-m";
  M::dataChallengeOld = "old-c";
  M::namePlayOnline = "Nova";
  M::nameRoomOnline = "Den";
  M::bonusFirst = 1;
  M::bonusWin = 2;
  M::totalWin = 14;
  for (auto save : {M::SaveScore,
                    M::SaveCoin,
                    M::SaveKey,
                    M::SaveSkis,
                    M::SaveHeadStart,
                    M::SaveScoreBooster,
                    M::SaveBodyHero,
                    M::SaveSkisHero,
                    M::SaveLevelRocket,
                    M::SaveLevelPower,
                    M::SaveLevelMagnet,
                    M::SaveLevelXPoint,
                    M::SaveLevelCable,
                    M::SaveLevelSkis,
                    M::SaveListHeroUnlock,
                    M::SaveListSkisUnlock,
                    M::SaveBonusFacebook,
                    M::SaveCheckLanguage,
                    M::SaveSettingValue,
                    M::SaveRateGame,
                    M::SaveCheckInviteFB,
                    M::SaveIndexTypeTerrain,
                    M::SaveIndexRunTerrain,
                    M::SavePointRunTerrain,
                    M::SavePointHeroTerrain,
                    M::SaveCodeRunTerrain,
                    M::SaveGameGuide,
                    M::SaveDataMissions,
                    M::SaveDataChallenge,
                    M::SaveDataMissionsOld,
                    M::SaveDataChallengeOld,
                    M::SaveNetworkNamePlay,
                    M::SaveNetworkNameRoom,
                    M::SaveBonusWinFirst})
    save();
  store().SetInt("SaveVersionCode", 2);
  EXPECT_EQ(Read("SaveScore"), "1234");
  EXPECT_EQ(Read("SavePointRunTerrain"), "-3500");

  M::RestoreInitialValues();
  M::LoadDataSave();

  EXPECT_EQ(M::totalScore, 1234);
  EXPECT_EQ(M::totalCoin, 4321);
  EXPECT_EQ(M::totalKey, 17);
  EXPECT_EQ(M::totalSkis, 9);
  EXPECT_EQ(M::totalHeadStart, 6);
  EXPECT_EQ(M::totalScoreBooster, 2);
  EXPECT_EQ(M::codeHeroUse, "004");
  EXPECT_EQ(M::codeSkisUse, "006");
  EXPECT_EQ(M::levelUpgradeRocket, 1);
  EXPECT_EQ(M::levelUpgradePower, 2);
  EXPECT_EQ(M::levelUpgradeMagnet, 3);
  EXPECT_EQ(M::levelUpgradeXPoint, 4);
  EXPECT_EQ(M::levelUpgradeCable, 5);
  EXPECT_EQ(M::levelUpgradeSkis, 10);
  EXPECT_EQ(M::listHeroUnlock, (std::vector<std::string>{"001", "004"}));
  EXPECT_EQ(M::listSkisUnlock, (std::vector<std::string>{"001", "002", "006"}));
  EXPECT_EQ(M::bonusFacebook, "Yes");
  EXPECT_EQ(M::autoCheckLang, 0);
  EXPECT_EQ(M::indexLanguage, 4);
  EXPECT_EQ(M::volumeBackground, 0);
  EXPECT_EQ(M::volumeAction, 0);
  EXPECT_EQ(M::reducedEffect, 2);
  EXPECT_EQ(M::valueSensitivity, 35);
  EXPECT_EQ(M::countryEnemy, 0);
  EXPECT_EQ(M::curvedWorld, 0);
  EXPECT_EQ(M::clickRate, 1);
  EXPECT_EQ(M::indexTypeTerrain, 3);
  EXPECT_EQ(M::indexRunTerrain, 8);
  EXPECT_FLOAT_EQ(M::pointRunTerrain, -3.5f);
  EXPECT_FLOAT_EQ(M::pointHeroTerrain, 0.25f);
  EXPECT_EQ(M::listCodeTerrain, "A00;C12");
  EXPECT_EQ(M::gameGuide, "NO");
  EXPECT_EQ(M::dataMissionsUse, "1;2;30;1;500");
  EXPECT_EQ(M::dataChallengeUse, "2;RUN;3;1,3");
  EXPECT_EQ(M::dataMissionsOld, "old-m");
  EXPECT_EQ(M::dataChallengeOld, "old-c");
  EXPECT_EQ(M::namePlayOnline, "Nova");
  EXPECT_EQ(M::nameRoomOnline, "Den");
  EXPECT_EQ(M::bonusFirst, 1);
  EXPECT_EQ(M::bonusWin, 2);
  EXPECT_EQ(M::totalWin, 14);
  // The day changed since "SaveOldDay" was never written, so the allowance resets.
  EXPECT_EQ(M::coinMaxInvite, 5000);
}

TEST_F(SavedProgress, SettingsSaveWritesAllEightKeysButSkyEffectIsNotLoaded) {
  M::skyEffect = 1;
  M::indexLanguage = 7;
  M::SaveSettingValue();
  EXPECT_EQ(Read("SaveSetLanguage"), "JP");
  for (const char* key : {"SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect", "SaveSkyEffect",
                          "SaveSensitivity", "SaveCountryEnemy", "SaveCurvedWorld"})
    EXPECT_NE(Read(key), "") << key;
  EXPECT_EQ(Read("SaveSkyEffect"), "1");
  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_EQ(M::skyEffect, 0);
}

using StartUp = ModulesTest;

TEST_F(StartUp, FirstLaunchCountsOneAndStartsBothRewardClocks) {
  platform::Time::timeScale = 0;
  LoadDataGame::StartUp();
  EXPECT_EQ(platform::Time::timeScale, 1);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1);
  EXPECT_EQ(M::totalUseGame, 1);
  const DateTime launch{2026, 12, 23, 10, 30, 0};
  platform::Device::SetClock([] { return DateTime{2030, 1, 1, 0, 0, 0}; });
  EXPECT_EQ(M::LoadOldDateTime("GetSkis"), launch);
  EXPECT_EQ(M::LoadOldDateTime("GetKey"), launch);
  EXPECT_EQ(M::totalHeadStart, 3);  // the saved progress was read (fresh-install default)
}

TEST_F(StartUp, LaunchCountStopsAt1000AndLaterLaunchesKeepTheClocks) {
  const std::pair<int, int> cases[] = {{1, 2}, {999, 1000}, {1000, 1000}, {1001, 1000}};
  for (auto [stored, counted] : cases) {
    store().SetInt("SaveTotalUseGame", stored);
    LoadDataGame::StartUp();
    EXPECT_EQ(store().GetInt("SaveTotalUseGame"), counted) << stored;
    EXPECT_EQ(M::totalUseGame, counted) << stored;
  }
  EXPECT_FALSE(store().HasKey("GetSkisYear"));
  EXPECT_FALSE(store().HasKey("GetKeySecond"));
}

TEST_F(StartUp, ComponentRunsTheStartUpAndPublishesTheResourceHolder) {
  platform::GameObject* resources = engine->CreateGameObject("ListResources");
  engine->CreateGameObject("Loader")->AddComponent<LoadDataGame>(resources);
  EXPECT_EQ(M::listResources, resources);
  EXPECT_EQ(M::totalUseGame, 1);
}

TEST_F(StartUp, DumpHoldsEverySavedMemberByName) {
  Saved("SavePointRunTerrain", "-1250");
  Saved("SaveHeroUnlock", "001;003");
  store().SetInt("SaveVersionCode", 2);
  LoadDataGame::StartUp();
  const auto dump = nlohmann::json::parse(DumpSaveJson());
  for (const char* key :
       {"totalCoin",          "totalKey",          "totalScore",         "totalSkis",
        "totalHeadStart",     "totalScoreBooster", "codeHeroUse",        "codeSkisUse",
        "levelUpgradeRocket", "levelUpgradePower", "levelUpgradeMagnet", "levelUpgradeXPoint",
        "levelUpgradeCable",  "levelUpgradeSkis",  "listHeroUnlock",     "listSkisUnlock",
        "bonusFacebook",      "autoCheckLang",     "indexLanguage",      "volumeBackground",
        "volumeAction",       "reducedEffect",     "skyEffect",          "valueSensitivity",
        "countryEnemy",       "curvedWorld",       "clickRate",          "coinMaxInvite",
        "versionCode",        "indexTypeTerrain",  "indexRunTerrain",    "pointRunTerrain",
        "pointHeroTerrain",   "listCodeTerrain",   "gameGuide",          "newMissions",
        "newChallenge",       "dataMissionsUse",   "dataChallengeUse",   "dataMissionsOld",
        "dataChallengeOld",   "namePlayOnline",    "nameRoomOnline",     "bonusFirst",
        "bonusWin",           "totalWin",          "totalUseGame"})
    EXPECT_TRUE(dump.contains(key)) << key;
  EXPECT_EQ(dump["totalKey"], 0);
  EXPECT_EQ(dump["totalScore"], 100.0);
  EXPECT_EQ(dump["pointRunTerrain"], -1.25);
  EXPECT_EQ(dump["listHeroUnlock"], (nlohmann::json{"001", "003"}));
  EXPECT_EQ(dump["gameGuide"], "YES");
  EXPECT_EQ(dump["newMissions"], true);
  EXPECT_EQ(dump["totalUseGame"], 1);
}
