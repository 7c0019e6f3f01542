/*
 * Checks that progress survives saving and loading, and that missing, altered or out-of-range
 * values fall back to defaults. Many tests put values into the store with Saved, call
 * Modules::LoadDataSave and look at the static members of Modules; others set members, call a save
 * operation and look at the store with Read. Static members outlive a load, so tests that imitate
 * a new launch call RestoreInitialValues first. The table returned by SavedValues drives the
 * round-trip and dump checks. The StartUp tests at the end cover the launch count, the reward
 * clocks and the load that LoadDataGame::StartUp performs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/LoadDataGame.hpp"
#include "core/SaveDump.hpp"
#include "core/SavedValues.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Time.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::DateTime;
using platform::SystemLanguage;
using M = Modules;

using SavedProgress = ModulesTest;

namespace {
// Runs a step and returns what it wrote to stderr, where refused values are reported. Callers that
// ignore the result use it to keep expected complaints out of the test output. GoogleTest allows
// one stderr capture at a time, so calls must not be nested.
std::string Capture(const std::function<void()>& step) {
  testing::internal::CaptureStderr();
  step();
  return testing::internal::GetCapturedStderr();
}

// `prefix` followed by a number from 0 to 999.
bool IsGeneratedName(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string digits = name.substr(prefix.size());
  // One to three digits: with the prefix "Play", "Play7" and "Play042" pass, while "Play" and
  // "Play1000" do not.
  return !digits.empty() && digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}
}  // namespace

// Starts from a store without progress. Besides filling the members, the load has to record the
// data version and the current day, because later launches compare against both.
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
  // The fixture's clock stands on 23 December 2026. The day is stored as day;month;year without
  // padding.
  EXPECT_EQ(Read("SaveOldDay"), "23;12;2026");
  EXPECT_EQ(SaveLoadData::khoaBiMat, deviceKey);
}

TEST_F(SavedProgress, CoinsEditedByHandLoadAsZero) {
  Saved("SaveCoin", "500");
  // The twin of "500" stays behind, so the load refuses the new text. It cannot recover the old
  // amount and falls back to 0.
  store().SetString("SaveCoin", "99999");
  M::LoadDataSave();
  EXPECT_EQ(M::totalCoin, 0);
}

TEST_F(SavedProgress, ValuesSavedOnAnotherDeviceLoadAsDefaults) {
  // The key is not put back here on purpose. LoadDataSave has to set the device's own key before
  // it reads; if it kept "other", the 40 keys would be accepted.
  SaveLoadData::khoaBiMat = "other";
  Saved("SaveKey", "40");
  M::LoadDataSave();
  EXPECT_EQ(M::totalKey, 0);
}

TEST_F(SavedProgress, DailyResetOnlyOnTheFirstLaunchOfADay) {
  // This first load records 23;12;2026 as the last day played, which the next two launches are
  // measured against.
  M::LoadDataSave();
  Saved("SaveCheckInviteFB", "1200");

  // Puts the members back to their starting values, as a new process would have them, while the
  // store keeps its contents.
  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_FALSE(M::newMissions);
  EXPECT_FALSE(M::newChallenge);
  EXPECT_EQ(M::coinMaxInvite, 1200);
  EXPECT_EQ(Read("SaveCheckInviteFB"), "1200");

  // Only 21.5 hours after the fixture's 10:30 on the day before: the calendar date decides, not
  // the time elapsed.
  platform::Device::SetClock([] { return DateTime{2026, 12, 24, 8, 0, 0}; });
  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_TRUE(M::newMissions);
  EXPECT_EQ(M::coinMaxInvite, 5000);
  EXPECT_EQ(Read("SaveCheckInviteFB"), "5000");
  EXPECT_EQ(Read("SaveOldDay"), "24;12;2026");
}

TEST_F(SavedProgress, PositionsCarryTheirSignOutsideTheDigits) {
  // Marks the store as current. With an older version the load would drop SavePointRunTerrain
  // before reading it.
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

// A stored "0" in SaveCheckLanguage means the language is settled, so the stored code decides and
// the system language is ignored; an unknown code gives index 0. Without it the system language is
// tried first. German is found, so index 3 is taken and the check is closed. Korean is not, so the
// stored "ES" gives index 4 and the check stays open at 1.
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
    // Rows without a stored value need it to be really absent, not left over from the row before.
    SaveLoadData::DeleteAllVar();
    if (c.autoCheck) Saved("SaveCheckLanguage", c.autoCheck);
    if (c.code) Saved("SaveSetLanguage", c.code);
    platform::Device::SetLanguage(c.system);
    M::RestoreInitialValues();

    M::LoadDataSave();

    EXPECT_EQ(M::indexLanguage, c.index);
    EXPECT_EQ(M::autoCheckLang, c.autoCheckAfter);
    // The placeholder name follows the language chosen by the same load, so the language has to be
    // settled before the name is filled in.
    EXPECT_EQ(M::fbName, AllLanguages::topNoName()[static_cast<std::size_t>(c.index)]);
    // Holds for the German row only. A choice taken from the system must be saved together with
    // the closed check, or the next launch would choose again.
    if (!c.autoCheck && c.autoCheckAfter == 0) {
      EXPECT_EQ(Read("SaveCheckLanguage"), "0");
      EXPECT_EQ(Read("SaveSetLanguage"), AllLanguages::listLangShort()[static_cast<std::size_t>(c.index)]);
    }
  }
}

// The placeholder name must not overwrite a name that is already set when the load runs.
TEST_F(SavedProgress, LoggedInNameIsKept) {
  M::fbName = "Mira";
  M::LoadDataSave();
  EXPECT_EQ(M::fbName, "Mira");
}

TEST_F(SavedProgress, EmptyOrSpaceOnlyOnlineNamesAreGenerated) {
  // The null pointer stands for a name that was never saved. It needs the cast because the
  // elements of a braced list must share one type.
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
  // a ';' would split the room's joined name list: such a name is refused like an empty one
  SaveLoadData::DeleteAllVar();
  Saved("NetworkNamePlay", "Ana;Bo");
  M::LoadDataSave();
  EXPECT_TRUE(IsGeneratedName(M::namePlayOnline, "Play")) << M::namePlayOnline;
}

// An older data version makes the load delete the four keys that describe the track, together with
// their twins, and then record version 2. The hero's height is kept: "3000" thousandths load as 3.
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

// The save key is the first five characters of the device id, so "abcdefgh" gives "abcde". A
// shorter id is used whole, and an empty one is replaced by the cipher key from the settings.
TEST_F(SavedProgress, ShortDeviceIdsStillKeyTheSave) {
  const std::pair<const char*, std::string> cases[] = {
      {"abcdefgh", "abcde"}, {"abc", "abc"}, {"", GameConfig::Get().saveCipherKey}};
  for (const auto& [id, key] : cases) {
    SCOPED_TRACE(id);
    platform::Device::SetUniqueIdentifier(id);
    // Saves the coins under the key this device should have. The load must arrive at the same key
    // from the id, or 321 would be refused.
    SaveLoadData::khoaBiMat = key;
    Saved("SaveCoin", "321");
    M::RestoreInitialValues();
    M::LoadDataSave();
    EXPECT_EQ(SaveLoadData::khoaBiMat, key);
    EXPECT_EQ(M::totalCoin, 321);
  }
}

// A list is taken whole or not at all. "7" lacks two of its three fields, so even bonusFirst stays
// 0, and "23;12" counts as no recorded day, which makes the missions new.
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

// Sets the members through the table, dumps them, saves them with the named operations, clears
// them, loads them and compares the two dumps. A member saved under the wrong key, or lost on the
// way, shows up as a difference.
TEST_F(SavedProgress, EveryTableValueRoundTripsThroughItsSaveOperation) {
  // a distinct value of each row's form, set through the row itself; a row whose
  // maximum is lower takes its maximum, a position its lowest value
  int n = 0;
  for (const SavedValue& value : SavedValues()) {
    ++n;
    // The first row gets 101, the second 102 and so on, which makes mixed-up rows visible. A row
    // whose maximum is 10 gets 10, since a larger number would be refused on loading.
    const std::string number = std::to_string(std::min<long long>(value.max, 100 + n));
    std::string sample;
    switch (value.form) {
      case SavedValue::Form::integer:
      case SavedValue::Form::rounded:
        sample = number;
        break;
      case SavedValue::Form::text:
        sample = "T" + std::to_string(100 + n);
        break;
      case SavedValue::Form::list:
        sample = "a" + std::to_string(100 + n) + ";b;c";
        break;
      case SavedValue::Form::position:
        // The minimum is negated and the sign put in front again: a minimum of -100000 gives
        // "-100000".
        sample = "-" + std::to_string(-value.min);
        break;
      case SavedValue::Form::integers:
        sample = number + ";0;" + number;
        break;
      case SavedValue::Form::language:
        // Only a code from the language table can be read back, so this sample cannot carry the
        // row's number.
        sample = "FR";
        break;
      case SavedValue::Form::name:
        sample = "Name" + std::to_string(100 + n);
        break;
    }
    // Reading sets the member and writing must return the same text. Checking this first means
    // that a later difference comes from saving or loading, not from the sample.
    ASSERT_TRUE(value.read(sample)) << value.key;
    ASSERT_EQ(value.write(), sample) << value.key;
  }
  nlohmann::json before = nlohmann::json::parse(DumpSaveJson());

  // The operations are listed by hand. The loop after them looks up the key of each table row, so
  // a new row without an operation in this list fails there.
  for (auto save : {M::SaveScore,
                    M::SaveCoin,
                    M::SaveKey,
                    M::SaveSkis,
                    M::SaveHeadStart,
                    M::SaveScoreBooster,
                    M::SaveMysteryBox,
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
                    M::SaveRaceResults,
                    M::SaveRaceOpen,
                    M::SaveBonusWinFirst})
    save();
  for (const SavedValue& value : SavedValues())
    EXPECT_NE(Read(value.key), "") << value.key << " has no save operation";

  // A current version and today's date keep this load from dropping the track position and from
  // resetting daily values, either of which would change the dump.
  store().SetInt("SaveVersionCode", 2);
  Saved("SaveOldDay", "23;12;2026");  // no daily reset
  // Clears the members, so that values equal to the earlier dump can only have come from the
  // store.
  M::RestoreInitialValues();
  M::LoadDataSave();

  before["skyEffect"] = 0;  // saved with the settings, never loaded
  EXPECT_EQ(nlohmann::json::parse(DumpSaveJson()), before);
}

TEST_F(SavedProgress, NumbersOutOfRangeOrMalformedReadAsAbsent) {
  struct Case {
    const char* key;
    const char* stored;
    std::function<bool()> loadedAsDefault;
  };
  // Saved gives these texts matching twins, so it is their form or range that gets them refused.
  // "2147483648" is one more than a 32-bit int can hold, "12a" ends in a letter, and "1;-2;3" is
  // refused as a whole because of one field.
  const Case cases[] = {
      {"SaveCoin", "-5", [] { return M::totalCoin == 0; }},
      {"SaveCoin", "99999999999", [] { return M::totalCoin == 0; }},
      {"SaveCoin", "2147483648", [] { return M::totalCoin == 0; }},
      {"SaveCoin", "12a", [] { return M::totalCoin == 0; }},
      {"SaveSkis", "", [] { return M::totalSkis == 5; }},
      {"SaveScore", "-1", [] { return M::totalScore == 100; }},
      {"SavePointRunTerrain", "--5", [] { return M::pointRunTerrain == 0; }},
      {"SavePointRunTerrain", "-", [] { return M::pointRunTerrain == 0; }},
      {"SaveBonusWinFirst", "1;2", [] { return M::bonusFirst == 0 && M::bonusWin == 0; }},
      {"SaveBonusWinFirst", "1;-2;3", [] { return M::bonusFirst == 0 && M::totalWin == 0; }},
      {"SaveOldDay", "23;12;2026;1", [] { return M::newMissions; }},
      // valid twins, values beyond what the game is made for
      {"SaveKey", "2147483647", [] { return M::totalKey == 0; }},
      {"SaveSkis", "10000", [] { return M::totalSkis == 5; }},
      {"SaveHeadStart", "11", [] { return M::totalHeadStart == 3; }},
      {"SaveScoreBooster", "8", [] { return M::totalScoreBooster == 0; }},
      {"SaveLevelRocket", "2147483647", [] { return M::levelUpgradeRocket == 0; }},
      {"SaveLevelMagnet", "11", [] { return M::levelUpgradeMagnet == 0; }},
      {"SaveSensitivity", "2147483647", [] { return M::valueSensitivity == 60; }},
      {"SaveSetVolumeBG", "7", [] { return M::volumeBackground == 1; }},
      {"SaveReducedEffect", "3", [] { return M::reducedEffect == 0; }},
      {"SaveIndexRunTerrain", "128", [] { return M::indexRunTerrain == 0; }},
      {"SavePointHeroTerrain", "2147483647", [] { return M::pointHeroTerrain == 0; }},
      {"SavePointRunTerrain", "-4000001", [] { return M::pointRunTerrain == 0; }},
      {"SaveBonusWinFirst", "1;2;2147483647", [] { return M::totalWin == 0 && M::bonusFirst == 0; }},
      {"SaveBodyHero", "0123456789abcdefX", [] { return M::codeHeroUse == "001"; }},
      {"NetworkNamePlay", "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
       [] { return IsGeneratedName(M::namePlayOnline, "Play"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    // Without this a member could pass by still holding the result of an earlier row.
    M::RestoreInitialValues();
    SaveLoadData::DeleteAllVar();
    // Keeps the version change out of these loads, which would otherwise delete the track rows
    // before their values are judged.
    store().SetInt("SaveVersionCode", 2);
    Saved(c.key, c.stored);
    const std::string log = Capture([] { M::LoadDataSave(); });
    EXPECT_TRUE(c.loadedAsDefault());
    // The row with an empty text is left out here. The others must give exactly one line that
    // names the key, so one bad value cannot flood the log.
    if (*c.stored) {
      EXPECT_NE(log.find(c.key), std::string::npos) << log;
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
  }
  // at the bounds, with or without leading zeros
  Saved("SaveCoin", "999999999");
  Saved("SaveKey", "007");
  Saved("SaveLevelCable", "10");
  // Thousandths again: this is -100, as the last check expects.
  Saved("SavePointHeroTerrain", "-100000");
  M::LoadDataSave();
  EXPECT_EQ(M::totalCoin, 999999999);
  EXPECT_EQ(M::totalKey, 7);
  EXPECT_EQ(M::levelUpgradeCable, 10);
  EXPECT_EQ(M::pointHeroTerrain, -100);
}

TEST_F(SavedProgress, AHugeTextLoadsAsItsDefaultWithOneShortLogLine) {
  // 1 << 20 is 1048576, the byte count that the log line must give instead of repeating the text.
  Saved("SaveDataMissions", std::string(1 << 20, 'm'));
  const std::string log = Capture([] { M::LoadDataSave(); });
  EXPECT_EQ(M::dataMissionsUse, "");
  EXPECT_LT(log.size(), 300u) << log.substr(0, 300);
  EXPECT_NE(log.find("1048576 bytes"), std::string::npos) << log.substr(0, 300);
  // a member the game made too long is not saved: the stored value stays
  Saved("SaveBodyHero", "002");
  // Seventeen characters, the same length as the hero code refused on loading in the test above.
  // Saving applies the limit too, so the game does not replace a good value with one it could not
  // read back.
  M::codeHeroUse = std::string(17, 'c');
  Capture([] { M::SaveBodyHero(); });
  EXPECT_EQ(Read("SaveBodyHero"), "002");
}

TEST_F(SavedProgress, ValuesTheFormCannotHoldAreNotSaved) {
  // Every reader of the integer form reads digits only (the sign of positions is
  // the one exception), so a negative count is refused and the stored one stays.
  Saved("SaveCoin", "40");
  M::totalCoin = -5;
  const std::string log = Capture([] { M::SaveCoin(); });
  EXPECT_NE(log.find("SaveCoin"), std::string::npos) << log;
  EXPECT_EQ(Read("SaveCoin"), "40");
  // One negative field stops the whole list from being saved. Nothing was stored under this key
  // before, so it reads as empty.
  M::bonusWin = -1;
  M::SaveBonusWinFirst();
  EXPECT_EQ(Read("SaveBonusWinFirst"), "");
  // Converting NaN to an integer is undefined in C++, so the save has to refuse it before
  // rounding.
  M::totalScore = std::numeric_limits<float>::quiet_NaN();
  M::SaveScore();
  EXPECT_EQ(Read("SaveScore"), "");
}

TEST_F(SavedProgress, PlainIntegersAreReadWithTheirRange) {
  // the reward clocks are 64-bit in the store: nothing wraps into a valid field
  const DateTime now = platform::Device::Now();
  // 4294967296 is 2 to the power of 32. Cut to 32 bits, this number would become 2026 and look
  // like a proper year.
  store().SetInt("GetSkisYear", 4294967296 + 2026);
  store().SetInt("GetSkisMonth", 13);
  store().SetInt("GetSkisDay", 5);
  // Fields are judged one by one: the impossible year and month are replaced by the current ones,
  // while the stored day 5 is kept.
  const DateTime clock = M::LoadOldDateTime("GetSkis");
  EXPECT_EQ(clock.year, now.year);
  EXPECT_EQ(clock.month, now.month);
  EXPECT_EQ(clock.day, 5);
  // a negative launch count reads as absent: a first launch
  store().SetInt("SaveTotalUseGame", -3);
  // The refused -3 counts as 0 earlier launches, and this one makes it 1.
  Capture([] { LoadDataGame::StartUp(); });
  EXPECT_EQ(M::totalUseGame, 1);
}

TEST_F(SavedProgress, SettingsSaveWritesAllEightKeysButSkyEffectIsNotLoaded) {
  M::skyEffect = 1;
  // The language is stored by its code and not by its index, so index 7 has to appear as "JP".
  M::indexLanguage = 7;
  M::SaveSettingValue();
  EXPECT_EQ(Read("SaveSetLanguage"), "JP");
  for (const char* key : {"SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect", "SaveSkyEffect",
                          "SaveSensitivity", "SaveCountryEnemy", "SaveCurvedWorld"})
    EXPECT_NE(Read(key), "") << key;
  EXPECT_EQ(Read("SaveSkyEffect"), "1");
  // Clears skyEffect, so the 0 after loading shows that the stored "1" was not picked up.
  M::RestoreInitialValues();
  M::LoadDataSave();
  EXPECT_EQ(M::skyEffect, 0);
}

using StartUp = ModulesTest;

TEST_F(StartUp, FirstLaunchCountsOneAndStartsBothRewardClocks) {
  // Imitates time left standing still by a pause; StartUp has to set it running again.
  platform::Time::timeScale = 0;
  LoadDataGame::StartUp();
  EXPECT_EQ(platform::Time::timeScale, 1);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1);
  EXPECT_EQ(M::totalUseGame, 1);
  const DateTime launch{2026, 12, 23, 10, 30, 0};
  // LoadOldDateTime fills a missing field from the current time. Moving the clock to 2030 makes a
  // field that was never stored stand out instead of matching by chance.
  platform::Device::SetClock([] { return DateTime{2030, 1, 1, 0, 0, 0}; });
  EXPECT_EQ(M::LoadOldDateTime("GetSkis"), launch);
  EXPECT_EQ(M::LoadOldDateTime("GetKey"), launch);
  EXPECT_EQ(M::totalHeadStart, 3);  // the saved progress was read (fresh-install default)
}

// The count goes up by one and is held at 1000: 999 becomes 1000, 1000 stays, and 1001 is brought
// down to it.
TEST_F(StartUp, LaunchCountStopsAt1000AndLaterLaunchesKeepTheClocks) {
  const std::pair<int, int> cases[] = {{1, 2}, {999, 1000}, {1000, 1000}, {1001, 1000}};
  for (auto [stored, counted] : cases) {
    store().SetInt("SaveTotalUseGame", stored);
    LoadDataGame::StartUp();
    EXPECT_EQ(store().GetInt("SaveTotalUseGame"), counted) << stored;
    EXPECT_EQ(M::totalUseGame, counted) << stored;
  }
  // The clocks are started on a first launch only. None of the stored counts stands for one, so
  // their keys must not appear.
  EXPECT_FALSE(store().HasKey("GetSkisYear"));
  EXPECT_FALSE(store().HasKey("GetKeySecond"));
}

// Creating the component is enough to run the start-up; the test never calls StartUp itself. The
// object passed to AddComponent becomes Modules::listResources.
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
  for (const SavedValue& value : SavedValues()) {
    nlohmann::ordered_json members;
    value.dump(members);
    // Compares the written JSON and not the values, because nlohmann::json treats 1 and 1.0 as
    // equal and a changed number type would go unnoticed.
    for (const auto& [name, member] : members.items())
      EXPECT_EQ(dump[name].dump(), member.dump()) << value.key;
  }
  // These members have no row of their own in the table, so the loop above would not miss them.
  for (const char* derived : {"versionCode", "totalUseGame", "newMissions", "newChallenge"})
    EXPECT_TRUE(dump.contains(derived)) << derived;
  EXPECT_EQ(dump["totalKey"], 0);
  EXPECT_EQ(dump["totalScore"], 100.0);
  EXPECT_EQ(dump["pointRunTerrain"], -1.25);
  // Two strings in braces make a JSON array, not a name with its value. The outer parentheses keep
  // the comma from splitting the macro's arguments.
  EXPECT_EQ(dump["listHeroUnlock"], (nlohmann::json{"001", "003"}));
  EXPECT_EQ(dump["gameGuide"], "YES");
  EXPECT_EQ(dump["newMissions"], true);
  EXPECT_EQ(dump["totalUseGame"], 1);
}
