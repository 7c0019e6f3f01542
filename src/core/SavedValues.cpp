/*
 * Ties the saved members of Modules to their storage keys through a table of rows. Each row refers
 * to its member directly and carries three closures: write turns the member into text or refuses,
 * read parses a text into the member or refuses, and dump puts the member into a JSON object under
 * its name. A refused read leaves the member as it was. One builder per form makes the rows,
 * MakeTable lists them with their fallbacks and bounds, and SavedValues() builds the table once,
 * on first use, for FindSavedValue and other callers.
 */
#include "core/SavedValues.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Random.hpp"

using Form = SavedValue::Form;
using Json = nlohmann::ordered_json;

// Accepts decimal digits and nothing else: an empty text, a sign, a space or a value above INT_MAX
// gives no result. Leading zeros are allowed, so "007" reads as 7.
std::optional<int> ParseCount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the value is at most INT_MAX before the next multiplication
    // and the long long cannot overflow, however long the text is.
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

namespace {

// Keeps empty fields, so the result has one more part than the text has separators: "a;;b" gives
// "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(';', from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

// One bad field refuses the whole text. An empty text is refused too, since Split turns it into
// one empty field; a result therefore holds at least one number.
std::optional<std::vector<int>> ParseCounts(std::string_view text) {
  std::vector<int> values;
  for (const std::string& field : Split(text)) {
    const auto value = ParseCount(field);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

namespace {

// The server's longest name, in bytes.
constexpr std::size_t maxNameLength = 64;

// Split undoes this as long as no item contains ";". An empty list and a list of one empty item
// both give an empty text.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out.append(i ? ";" : "").append(items[i]);
  return out;
}

// The decimal text of a number from `min` to `max`; nothing outside.
std::optional<std::string> Digits(long long value, long long min, long long max) {
  if (value < min || value > max) return std::nullopt;
  return std::to_string(value);
}

// A stored count from `min` to `max`; nothing outside.
std::optional<int> Count(std::string_view text, long long min, long long max) {
  const auto value = ParseCount(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

// A float as the nearest integer; nothing when that is not a finite int.
std::optional<long long> Rounded(double value) {
  // The check has to come before the cast, because converting a NaN or an out-of-range double to
  // an integer is undefined. In the default rounding mode halves go to the even neighbour: 2.5
  // gives 2 and 3.5 gives 4.
  if (!std::isfinite(value) || std::abs(value) > INT_MAX) return std::nullopt;
  return static_cast<long long>(std::nearbyint(value));
}

// Integers are at most 10 digits; with leading zeros a stored one may be longer.
constexpr std::size_t numberLength = 32;

// Fills the part that all forms share; the builder that calls it must still set write, read and
// dump. Forms made of text pass 0 for both min and max, and Bounds() describes them by maxLength
// instead.
SavedValue Row(const char* key, Form form, const char* fallback, long long min, long long max,
               std::size_t maxLength) {
  SavedValue row{key, form, fallback};
  row.min = min;
  row.max = max;
  row.maxLength = maxLength;
  return row;
}

// The closures hold a reference to the member and the bare pointer to its name, so both must
// outlive the row; static members and string literals do. A member outside 0 to max is refused by
// write, not clamped.
SavedValue Integer(const char* key, const char* name, int& member, const char* fallback, int max) {
  SavedValue row = Row(key, Form::integer, fallback, 0, max, numberLength);
  row.write = [&member, max] { return Digits(member, 0, max); };
  row.read = [&member, max](std::string_view text) {
    const auto value = Count(text, 0, max);
    if (value) member = *value;
    return value.has_value();
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

SavedValue RoundedInteger(const char* key, const char* name, float& member, const char* fallback, int max) {
  SavedValue row = Row(key, Form::rounded, fallback, 0, max, numberLength);
  row.write = [&member, max]() -> std::optional<std::string> {
    const auto value = Rounded(member);
    return value ? Digits(*value, 0, max) : std::nullopt;
  };
  row.read = [&member, max](std::string_view text) {
    const auto value = Count(text, 0, max);
    if (value) member = static_cast<float>(*value);
    return value.has_value();
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// Both directions apply the same byte limit, so a text that write lets through is also accepted by
// read.
SavedValue Text(const char* key, const char* name, std::string& member, const char* fallback,
                std::size_t maxLength) {
  SavedValue row = Row(key, Form::text, fallback, 0, 0, maxLength);
  row.write = [&member, maxLength]() -> std::optional<std::string> {
    if (member.size() > maxLength) return std::nullopt;
    return member;
  };
  row.read = [&member, maxLength](std::string_view text) {
    if (text.size() > maxLength) return false;
    member = text;
    return true;
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// The limit applies to the joined text, separators included, not to the single items. Reading
// replaces the whole list.
SavedValue List(const char* key, const char* name, std::vector<std::string>& member, const char* fallback,
                std::size_t maxLength) {
  SavedValue row = Row(key, Form::list, fallback, 0, 0, maxLength);
  row.write = [&member, maxLength]() -> std::optional<std::string> {
    std::string text = Join(member);
    if (text.size() > maxLength) return std::nullopt;
    return text;
  };
  row.read = [&member, maxLength](std::string_view text) {
    if (text.size() > maxLength) return false;
    member = Split(text);
    return true;
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// `min` and `max` in units; the text holds thousandths.
SavedValue Position(const char* key, const char* name, float& member, const char* fallback, int min,
                    int max) {
  // The LL factors make the products long long; the bounds are then in the same thousandths as the
  // stored text.
  SavedValue row = Row(key, Form::position, fallback, min * 1000LL, max * 1000LL, numberLength);
  row.write = [&member, low = row.min, high = row.max]() -> std::optional<std::string> {
    // Multiplied as a double to keep the float's precision: 12.3456 becomes 12346 and reads back
    // as 12.346. A tiny negative such as -0.0004 rounds to 0 and is written as "0", without a
    // sign.
    const auto scaled = Rounded(static_cast<double>(member) * 1000.0);
    if (!scaled || *scaled < low || *scaled > high) return std::nullopt;
    return (*scaled < 0 ? "-" : "") + std::to_string(std::llabs(*scaled));
  };
  row.read = [&member, low = row.min, high = row.max](std::string_view text) {
    // ParseCount takes no sign, so one leading "-" is cut off here and applied afterwards. A lone
    // "-" leaves an empty text and is refused, as is a second "-".
    const bool negative = !text.empty() && text.front() == '-';
    const auto magnitude = ParseCount(text.substr(negative ? 1 : 0));
    if (!magnitude) return false;
    const long long scaled = negative ? -static_cast<long long>(*magnitude) : *magnitude;
    if (scaled < low || scaled > high) return false;
    member = static_cast<float>(scaled) / 1000.0f;
    return true;
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// Copies of a Field refer to the same int, so the closures can each keep their own copy of the
// field list and still reach the real members.
struct Field {
  const char* name;
  int& member;
};

// Stores several counts under one key, in the order of the fields. That order is part of the
// stored text: reordering the fields would give old values to the wrong members.
SavedValue Integers(const char* key, const std::vector<Field>& fields, const char* fallback, int max) {
  SavedValue row = Row(key, Form::integers, fallback, 0, max, numberLength * fields.size());
  row.write = [fields, max]() -> std::optional<std::string> {
    std::vector<std::string> texts;
    for (const Field& field : fields) {
      const auto text = Digits(field.member, 0, max);
      if (!text) return std::nullopt;
      texts.push_back(*text);
    }
    return Join(texts);
  };
  row.read = [fields, max](std::string_view text) {
    const auto values = ParseCounts(text);
    if (!values || values->size() != fields.size()) return false;
    // All values are checked before the first one is assigned, so a refused text never leaves the
    // members half updated. A lower check is not needed, as ParseCounts yields no negative
    // numbers.
    for (const int value : *values)
      if (value > max) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].member = (*values)[i];
    return true;
  };
  row.dump = [fields](Json& out) {
    for (const Field& field : fields) out[field.name] = field.member;
  };
  return row;
}

// A code that is not in the list selects index 0; an unsupported language leaves the index.
SavedValue Language(const char* key, const char* name, int& member, const char* fallback) {
  SavedValue row = Row(key, Form::language, fallback, 0, 0, 16);
  // The code is stored, not the index, so saved choices survive a reordering of the language list.
  // Where the index yields an empty code, the first code of the list is written.
  row.write = [&member] {
    const std::string& code = AllLanguages::Get(AllLanguages::listLangShort(), member);
    return std::optional<std::string>(code.empty() ? AllLanguages::listLangShort().front() : code);
  };
  row.read = [&member, maxLength = row.maxLength](std::string_view text) {
    if (text.size() > maxLength) return false;
    // A negative result for a code that is not found becomes index 0.
    const int index = std::max(0, AllLanguages::IndexOfCode(text));
    if (AllLanguages::Supported(index)) member = index;
    // An unsupported language still counts as read, although the index keeps its value; only a
    // text that is too long is refused.
    return true;
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// The fallback is the prefix of a generated name, which is not written back.
SavedValue Name(const char* key, const char* name, std::string& member, const char* prefix) {
  // The row's own fallback is empty, and reading an empty text is what makes the generated name.
  // The prefix is kept apart, inside the read closure.
  SavedValue row = Row(key, Form::name, "", 0, 0, maxNameLength);
  row.write = [&member]() -> std::optional<std::string> {
    if (member.size() > maxNameLength) return std::nullopt;
    return member;
  };
  row.read = [&member, prefix = std::string(prefix)](std::string_view text) {
    if (text.size() > maxNameLength) return false;
    std::string value(text);
    // Spaces go first, so a name made only of spaces counts as empty below and is replaced by a
    // generated one.
    value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
    // a ';' would split the room's joined name list: such a name is refused like an empty one
    const bool refused = value.empty() || value.find(';') != std::string::npos;
    member = refused ? prefix + std::to_string(platform::Random::Range(0, 1000)) : value;
    return true;
  };
  row.dump = [&member, name](Json& out) { out[name] = member; };
  return row;
}

// Takes the finished row by value and changes only its flag, so it can wrap any builder call in
// the table. The closures stay, and the row can still be found, written and dumped.
SavedValue NotLoaded(SavedValue value) {
  value.loaded = false;
  return value;
}

// Bounds of our own where the game sets none: coins, keys and race counts stay
// far enough below INT_MAX that a run's gains never overflow them; a saved
// track position lies within ten of the longest segments (400) of the track's
// start, a ground height where level data can put one; codes are at most 16
// characters, lists of them and texts far longer than the game makes them.
constexpr int maxCount = 999'999'999;
// These are counts, not highest indexes: the table passes 31 and 127 as the largest values
// allowed.
constexpr int maxScenes = 32, maxPositions = 128;
constexpr int farthestTrack = 4000;
constexpr int lowestGround = -100, highestGround = 500;
constexpr std::size_t codeLength = 16, listLength = 4096, textLength = 4096;

// Expands to two arguments, the name as text and the member itself, so the two cannot drift apart:
// MEMBER(totalCoin) gives "totalCoin", Modules::totalCoin. Renaming a member therefore renames its
// entry in the dump, while the storage key, written out separately, stays.
#define MEMBER(name) #name, Modules::name

// Each fallback is in the stored form that read parses, so it has to fit the row's own bounds.
// Changing a key string cuts the row off from values already stored under the old one.
std::vector<SavedValue> MakeTable() {
  // The limits taken from Modules are copied into the rows when the table is built.
  const int maxLevel = Modules::maxLevelItem;
  return {
      RoundedInteger("SaveScore", MEMBER(totalScore), "100", INT_MAX),
      Integer("SaveCoin", MEMBER(totalCoin), "0", maxCount),
      Integer("SaveKey", MEMBER(totalKey), "0", maxCount),
      Integer("SaveSkis", MEMBER(totalSkis), "5", Modules::maxHoverboard),
      Integer("SaveHeadStart", MEMBER(totalHeadStart), "3", Modules::maxHeadstart),
      Integer("SaveScoreBooster", MEMBER(totalScoreBooster), "0", Modules::maxScorebooster),
      Integer("SaveMysteryBox", MEMBER(totalMysteryBox), "0", maxCount),
      Text("SaveBodyHero", MEMBER(codeHeroUse), "001", codeLength),
      Text("SaveSkisHero", MEMBER(codeSkisUse), "001", codeLength),
      Integer("SaveLevelRocket", MEMBER(levelUpgradeRocket), "0", maxLevel),
      Integer("SaveLevelPower", MEMBER(levelUpgradePower), "0", maxLevel),
      Integer("SaveLevelMagnet", MEMBER(levelUpgradeMagnet), "0", maxLevel),
      Integer("SaveLevelXPoint", MEMBER(levelUpgradeXPoint), "0", maxLevel),
      Integer("SaveLevelCable", MEMBER(levelUpgradeCable), "0", maxLevel),
      Integer("SaveLevelSkis", MEMBER(levelUpgradeSkis), "0", maxLevel),
      List("SaveHeroUnlock", MEMBER(listHeroUnlock), "001", listLength),
      List("SaveSkisUnlock", MEMBER(listSkisUnlock), "001", listLength),
      Text("SaveBonusFacebook", MEMBER(bonusFacebook), "No", codeLength),
      Integer("SaveCheckLanguage", MEMBER(autoCheckLang), "1", 1),
      Language("SaveSetLanguage", MEMBER(indexLanguage), "EN"),
      Integer("SaveSetVolumeBG", MEMBER(volumeBackground), "1", 1),
      Integer("SaveSetVolumeAT", MEMBER(volumeAction), "1", 1),
      Integer("SaveReducedEffect", MEMBER(reducedEffect), "0", 2),
      NotLoaded(Integer("SaveSkyEffect", MEMBER(skyEffect), "0", 1)),
      Integer("SaveSensitivity", MEMBER(valueSensitivity), "60", 100),
      Integer("SaveCountryEnemy", MEMBER(countryEnemy), "1", 1),
      Integer("SaveCurvedWorld", MEMBER(curvedWorld), "1", 1),
      Integer("SaveRateGame", MEMBER(clickRate), "0", 1),
      Integer("SaveCheckInviteFB", MEMBER(coinMaxInvite), "5000", 5000),
      Integer("SaveIndexTypeTerrain", MEMBER(indexTypeTerrain), "0", maxScenes - 1),
      Integer("SaveIndexRunTerrain", MEMBER(indexRunTerrain), "0", maxPositions - 1),
      Position("SavePointRunTerrain", MEMBER(pointRunTerrain), "0", -farthestTrack, farthestTrack),
      Position("SavePointHeroTerrain", MEMBER(pointHeroTerrain), "0", lowestGround, highestGround),
      Text("SaveCodeRunTerrain", MEMBER(listCodeTerrain), "", listLength),
      Text("SaveGameGuide", MEMBER(gameGuide), "YES", codeLength),
      Text("SaveDataMissions", MEMBER(dataMissionsUse), "", textLength),
      Text("SaveDataChallenge", MEMBER(dataChallengeUse), "", textLength),
      Text("SaveDataMissionsOld", MEMBER(dataMissionsOld), "", textLength),
      Text("SaveDataChallengeOld", MEMBER(dataChallengeOld), "", textLength),
      Name("NetworkNamePlay", MEMBER(namePlayOnline), "Play"),
      Name("NetworkNameRoom", MEMBER(nameRoomOnline), "Room"),
      Integers("SaveRaceResults", {{MEMBER(winNow)}, {MEMBER(loseNow)}, {MEMBER(failNow)}}, "0;0;0",
               maxCount),
      Text("SaveRaceOpen", MEMBER(raceOpponent), "", maxNameLength),
      Integers("SaveBonusWinFirst", {{MEMBER(bonusFirst)}, {MEMBER(bonusWin)}, {MEMBER(totalWin)}}, "0;0;0",
               maxCount),
  };
}

#undef MEMBER

}  // namespace

// Words the limits for a reader, for example "a whole number 0 to 100" for SaveSensitivity.
std::string SavedValue::Bounds() const {
  switch (form) {
    case Form::integer:
    case Form::rounded:
      return "a whole number " + std::to_string(min) + " to " + std::to_string(max);
    case Form::integers:
      return "whole numbers " + std::to_string(min) + " to " + std::to_string(max) + " joined with \";\"";
    case Form::position: {
      // The bounds are kept in thousandths but shown in units: -4000000 appears as -4000.
      auto units = [](long long thousandths) { return std::to_string(thousandths / 1000); };
      return "a position " + units(min) + " to " + units(max) + " in thousandths";
    }
    // The remaining forms are listed instead of using a default, so a compiler that checks
    // switches over enums can point out a newly added form.
    case Form::text:
    case Form::list:
    case Form::language:
    case Form::name:
      break;
  }
  return "a text of at most " + std::to_string(maxLength) + " bytes";
}

// The static local is built on the first call and kept until the program ends. The vector is
// const, so references and pointers to its rows stay valid meanwhile.
const std::vector<SavedValue>& SavedValues() {
  static const std::vector<SavedValue> table = MakeTable();
  return table;
}

// A linear search for the exact key, which is the storage key and not the member name. Null means
// the table has no such row, so callers must check before use.
const SavedValue* FindSavedValue(std::string_view key) {
  for (const SavedValue& value : SavedValues())
    if (value.key == key) return &value;
  return nullptr;
}
