/*
 * Describes how the protected members of Modules are saved, as a table of rows built by factory
 * functions, one per text form. A row's write turns the live member into text, or gives nothing
 * when the form cannot hold it; read parses text back into the member, and dump adds it to JSON.
 * The rows hold references to the static members rather than copies, so the table is built once
 * and still sees later changes.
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

std::optional<int> ParseCount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the value stays below 22 billion and cannot overflow a long
    // long however long the text is; "2147483648" is refused here.
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

namespace {

// Cuts at each ";" and keeps empty parts: "001;" gives "001" and "", and an empty text gives one
// empty part, not an empty list.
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

// One bad field refuses the whole text. An empty text is refused too, as Split hands over a single
// empty field.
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

// Reverses Split for items without a ";" of their own, except that an empty list and a list of one
// empty item both become "".
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out.append(i ? ";" : "").append(items[i]);
  return out;
}

// Refuses on writing what ParseCount would refuse on reading, such as -1.
std::optional<std::string> Digits(long long value) {
  if (value < 0 || value > INT_MAX) return std::nullopt;
  return std::to_string(value);
}

// A float as the nearest integer; nothing when that is not a finite int.
std::optional<long long> Rounded(double value) {
  // Tested before the cast, because converting a double that the integer type cannot hold is
  // undefined.
  if (!std::isfinite(value) || std::abs(value) > INT_MAX) return std::nullopt;
  return static_cast<long long>(std::nearbyint(value));
}

// The lambdas capture the member by reference, so it must outlive the row; the static members of
// Modules do.
SavedValue Integer(const char* key, const char* name, int& member, const char* fallback) {
  return {key,
          Form::integer,
          fallback,
          true,
          [&member] { return Digits(member); },
          [&member](std::string_view text) {
            const auto value = ParseCount(text);
            if (value) member = *value;
            return value.has_value();
          },
          [&member, name](Json& out) { out[name] = member; }};
}

// Only the saved text is rounded; the member and the JSON keep the fraction. 12.6 is written as
// "13" and -0.4 as "0", while -0.6 rounds to -1 and is not written.
SavedValue RoundedInteger(const char* key, const char* name, float& member, const char* fallback) {
  return {key,
          Form::rounded,
          fallback,
          true,
          [&member]() -> std::optional<std::string> {
            const auto value = Rounded(member);
            return value ? Digits(*value) : std::nullopt;
          },
          [&member](std::string_view text) {
            const auto value = ParseCount(text);
            if (value) member = static_cast<float>(*value);
            return value.has_value();
          },
          [&member, name](Json& out) { out[name] = member; }};
}

SavedValue Text(const char* key, const char* name, std::string& member, const char* fallback) {
  return {key,
          Form::text,
          fallback,
          true,
          [&member] { return std::optional<std::string>(member); },
          [&member](std::string_view text) {
            member = text;
            return true;
          },
          [&member, name](Json& out) { out[name] = member; }};
}

// An empty text reads as a list of one empty item, because Split returns at least one part.
SavedValue List(const char* key, const char* name, std::vector<std::string>& member, const char* fallback) {
  return {key,
          Form::list,
          fallback,
          true,
          [&member] { return std::optional<std::string>(Join(member)); },
          [&member](std::string_view text) {
            member = Split(text);
            return true;
          },
          [&member, name](Json& out) { out[name] = member; }};
}

// Keeps three decimals: -12.3456 becomes "-12346" and reads back as -12.346. A magnitude above
// about 2147483 does not fit and is not written.
SavedValue Position(const char* key, const char* name, float& member, const char* fallback) {
  return {key,
          Form::position,
          fallback,
          true,
          [&member]() -> std::optional<std::string> {
            const auto scaled = Rounded(static_cast<double>(member) * 1000.0);
            if (!scaled) return std::nullopt;
            return (*scaled < 0 ? "-" : "") + std::to_string(std::llabs(*scaled));
          },
          [&member](std::string_view text) {
            const bool negative = !text.empty() && text.front() == '-';
            // ParseCount takes no sign, so the minus is cut off first; a lone "-" leaves an empty
            // text and is refused.
            const auto magnitude = ParseCount(text.substr(negative ? 1 : 0));
            if (magnitude) member = static_cast<float>(negative ? -*magnitude : *magnitude) / 1000.0f;
            return magnitude.has_value();
          },
          [&member, name](Json& out) { out[name] = member; }};
}

struct Field {
  const char* name;
  int& member;
};

// Works all or nothing: one negative member stops the write, and a text with a bad field or the
// wrong number of fields changes no member. The lambdas own copies of the list, whose references
// still point at the members.
SavedValue Integers(const char* key, std::vector<Field> fields, const char* fallback) {
  return {key,
          Form::integers,
          fallback,
          true,
          [fields]() -> std::optional<std::string> {
            std::vector<std::string> texts;
            for (const Field& field : fields) {
              const auto text = Digits(field.member);
              if (!text) return std::nullopt;
              texts.push_back(*text);
            }
            return Join(texts);
          },
          [fields](std::string_view text) {
            const auto values = ParseCounts(text);
            if (!values || values->size() != fields.size()) return false;
            for (std::size_t i = 0; i < fields.size(); ++i) fields[i].member = (*values)[i];
            return true;
          },
          [fields](Json& out) {
            for (const Field& field : fields) out[field.name] = field.member;
          }};
}

// A code that is not in the list selects index 0; an unsupported language leaves the index.
SavedValue Language(const char* key, const char* name, int& member, const char* fallback) {
  return {key,
          Form::language,
          fallback,
          true,
          [&member] {
            const std::string& code = AllLanguages::Get(AllLanguages::listLangShort(), member);
            // An index whose code comes back empty is saved as the first language's code.
            return std::optional<std::string>(code.empty() ? AllLanguages::listLangShort().front() : code);
          },
          [&member](std::string_view text) {
            const int index = std::max(0, AllLanguages::IndexOfCode(text));
            // The read counts as successful even when the index stays as it was.
            if (AllLanguages::Supported(index)) member = index;
            return true;
          },
          [&member, name](Json& out) { out[name] = member; }};
}

// The fallback is the prefix of a generated name, which is not written back.
SavedValue Name(const char* key, const char* name, std::string& member, const char* prefix) {
  return {key,
          Form::name,
          "",
          true,
          [&member] { return std::optional<std::string>(member); },
          [&member, prefix = std::string(prefix)](std::string_view text) {
            std::string value(text);
            value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
            // Tested after the spaces are gone, so a text of spaces alone also gets a generated
            // name, such as "Play417" for prefix "Play" and number 417. Each such read draws a new
            // number.
            member = value.empty() ? prefix + std::to_string(platform::Random::Range(0, 1000)) : value;
            return true;
          },
          [&member, name](Json& out) { out[name] = member; }};
}

// Only marks the row; its write, read and dump still work, and honouring the flag is up to the
// code that walks the table.
SavedValue NotLoaded(SavedValue value) {
  value.loaded = false;
  return value;
}

// Expands to two arguments, the name as text and the member itself, so the JSON name follows a
// renamed member while the saved key stays.
#define MEMBER(name) #name, Modules::name

// Row order is load order, and each key names the stored entry, so changing a key leaves the old
// entry unread. The last argument is the fallback in the row's own form, as "0;0;0" for three
// integers, except in the Name rows, where it is the prefix.
std::vector<SavedValue> MakeTable() {
  return {
      RoundedInteger("SaveScore", MEMBER(totalScore), "100"),
      Integer("SaveCoin", MEMBER(totalCoin), "0"),
      Integer("SaveKey", MEMBER(totalKey), "0"),
      Integer("SaveSkis", MEMBER(totalSkis), "5"),
      Integer("SaveHeadStart", MEMBER(totalHeadStart), "3"),
      Integer("SaveScoreBooster", MEMBER(totalScoreBooster), "0"),
      Text("SaveBodyHero", MEMBER(codeHeroUse), "001"),
      Text("SaveSkisHero", MEMBER(codeSkisUse), "001"),
      Integer("SaveLevelRocket", MEMBER(levelUpgradeRocket), "0"),
      Integer("SaveLevelPower", MEMBER(levelUpgradePower), "0"),
      Integer("SaveLevelMagnet", MEMBER(levelUpgradeMagnet), "0"),
      Integer("SaveLevelXPoint", MEMBER(levelUpgradeXPoint), "0"),
      Integer("SaveLevelCable", MEMBER(levelUpgradeCable), "0"),
      Integer("SaveLevelSkis", MEMBER(levelUpgradeSkis), "0"),
      List("SaveHeroUnlock", MEMBER(listHeroUnlock), "001"),
      List("SaveSkisUnlock", MEMBER(listSkisUnlock), "001"),
      Text("SaveBonusFacebook", MEMBER(bonusFacebook), "No"),
      Integer("SaveCheckLanguage", MEMBER(autoCheckLang), "1"),
      Language("SaveSetLanguage", MEMBER(indexLanguage), "EN"),
      Integer("SaveSetVolumeBG", MEMBER(volumeBackground), "1"),
      Integer("SaveSetVolumeAT", MEMBER(volumeAction), "1"),
      Integer("SaveReducedEffect", MEMBER(reducedEffect), "0"),
      NotLoaded(Integer("SaveSkyEffect", MEMBER(skyEffect), "0")),
      Integer("SaveSensitivity", MEMBER(valueSensitivity), "60"),
      Integer("SaveCountryEnemy", MEMBER(countryEnemy), "1"),
      Integer("SaveCurvedWorld", MEMBER(curvedWorld), "1"),
      Integer("SaveRateGame", MEMBER(clickRate), "0"),
      Integer("SaveCheckInviteFB", MEMBER(coinMaxInvite), "5000"),
      Integer("SaveIndexTypeTerrain", MEMBER(indexTypeTerrain), "0"),
      Integer("SaveIndexRunTerrain", MEMBER(indexRunTerrain), "0"),
      Position("SavePointRunTerrain", MEMBER(pointRunTerrain), "0"),
      Position("SavePointHeroTerrain", MEMBER(pointHeroTerrain), "0"),
      Text("SaveCodeRunTerrain", MEMBER(listCodeTerrain), ""),
      Text("SaveGameGuide", MEMBER(gameGuide), "YES"),
      Text("SaveDataMissions", MEMBER(dataMissionsUse), ""),
      Text("SaveDataChallenge", MEMBER(dataChallengeUse), ""),
      Text("SaveDataMissionsOld", MEMBER(dataMissionsOld), ""),
      Text("SaveDataChallengeOld", MEMBER(dataChallengeOld), ""),
      Name("NetworkNamePlay", MEMBER(namePlayOnline), "Play"),
      Name("NetworkNameRoom", MEMBER(nameRoomOnline), "Room"),
      Integers("SaveBonusWinFirst", {{MEMBER(bonusFirst)}, {MEMBER(bonusWin)}, {MEMBER(totalWin)}}, "0;0;0"),
  };
}

#undef MEMBER

}  // namespace

// Built on the first call and not changed afterwards, so pointers and references to its rows stay
// valid while the program runs.
const std::vector<SavedValue>& SavedValues() {
  static const std::vector<SavedValue> table = MakeTable();
  return table;
}

const SavedValue* FindSavedValue(std::string_view key) {
  for (const SavedValue& value : SavedValues())
    if (value.key == key) return &value;
  return nullptr;
}
