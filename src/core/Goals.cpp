/*
 * Reads mission and challenge goals from texts with semicolon-separated fields. ReadMission and
 * ReadChallenge check the field count first, then each field they use, and stop at the first fault
 * with its reason in `why`. The first two fields are counted but not otherwise checked. Item
 * numbers and letters are checked against the lists in Modules, so those must be filled before a
 * goal is read.
 */
#include "core/Goals.hpp"

#include <charconv>

#include "core/Modules.hpp"

namespace {

// Empty fields are kept: "a;;b" gives three, and an empty text gives one. The results are views
// into `text` and are valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    fields.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// Plain decimal digits from `min` to `max`.
bool Digits(std::string_view field, int min, int max, int& value, const char* what, std::string& why) {
  // Nine digits fit in an int, so the conversion cannot overflow. Signs and spaces are refused,
  // while leading zeros pass: "007" is 7.
  const bool plain =
      !field.empty() && field.size() <= 9 && field.find_first_not_of("0123456789") == std::string_view::npos;
  if (plain) std::from_chars(field.data(), field.data() + field.size(), value);
  if (plain && value >= min && value <= max) return true;
  why = std::string(what) + " \"" + std::string(field) + "\" is not a whole number " + std::to_string(min) +
        " to " + std::to_string(max);
  return false;
}

bool Fields(std::string_view text, std::size_t count, std::vector<std::string_view>& fields,
            std::string& why) {
  fields = Split(text, ';');
  if (fields.size() == count) return true;
  why = std::to_string(fields.size()) + " fields instead of " + std::to_string(count);
  return false;
}

}  // namespace

namespace Goals {

std::optional<MissionGoal> ReadMission(std::string_view text, std::string& why) {
  std::vector<std::string_view> f;
  if (!Fields(text, 6, f, why)) return std::nullopt;
  MissionGoal goal;
  const int items = static_cast<int>(Modules::listMissions.size());
  // Without this check the range below would be 0 to -1 and every item would be refused with a
  // misleading reason.
  if (items == 0) {
    why = "the game has no mission items";
    return std::nullopt;
  }
  // The checks short-circuit, so `why` keeps the reason of the first field that fails.
  if (!Digits(f[2], 0, items - 1, goal.item, "item", why) ||
      !Digits(f[3], 1, maxAmount, goal.count, "count", why) ||
      !Digits(f[4], 0, prizeKinds - 1, goal.prize, "prize kind", why) ||
      !Digits(f[5], 0, maxAmount, goal.amount, "amount", why))
    return std::nullopt;
  return goal;
}

std::optional<ChallengeGoal> ReadChallenge(std::string_view text, std::string& why) {
  std::vector<std::string_view> f;
  if (!Fields(text, 5, f, why)) return std::nullopt;
  ChallengeGoal goal;
  auto letters = Letters(f[2]);
  if (!letters || letters->empty()) {
    why = "the word \"" + std::string(f[2]) + "\" is empty or not UTF-8";
    return std::nullopt;
  }
  for (const std::string& letter : *letters) {
    bool known = false;
    // A letter is known when its whole UTF-8 string equals an entry's value. The same letter may
    // occur more than once in a word.
    for (const ListChallengeClass& entry : Modules::listChallenge) known = known || entry.value == letter;
    if (!known) {
      why = "the game has no letter \"" + letter + "\"";
      return std::nullopt;
    }
  }
  // Moved only after the loop above has read them; the remaining checks use the fields alone.
  goal.letters = std::move(*letters);
  const std::vector<std::string_view> range = Split(f[4], ',');
  if (range.size() != 2) {
    why = "prize range \"" + std::string(f[4]) + "\" is not MIN,MAX";
    return std::nullopt;
  }
  if (!Digits(f[3], 0, prizeKinds - 1, goal.prize, "prize kind", why) ||
      !Digits(range[0], 0, maxAmount, goal.minimum, "prize minimum", why) ||
      !Digits(range[1], 0, maxAmount, goal.maximum, "prize maximum", why))
    return std::nullopt;
  // Equal ends are allowed, so "5,5" is a fixed prize.
  if (goal.minimum > goal.maximum) {
    why = "prize range \"" + std::string(f[4]) + "\" has its minimum above its maximum";
    return std::nullopt;
  }
  return goal;
}

std::optional<std::vector<std::string>> Letters(std::string_view word) {
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < word.size();) {
    const auto lead = static_cast<unsigned char>(word[i]);
    // The top bits of the first byte give the letter's length: 0xC3 shifted right by 5 is 6, so
    // the bytes C3 A9 make one letter of two bytes. A continuation byte in first place matches no
    // case and gives 0, which is refused.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Refusing a letter cut off by the end of the word also keeps the loop below inside it.
    if (length == 0 || i + length > word.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(word[i + k]) >> 6) != 0x2) return std::nullopt;
    letters.emplace_back(word.substr(i, length));
    i += length;
  }
  // An empty word gives an empty list rather than a failure; ReadChallenge refuses it itself.
  return letters;
}

}  // namespace Goals
