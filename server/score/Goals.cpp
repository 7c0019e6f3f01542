/*
 * Loads the lists of goals from a data file and picks the one that belongs to a given day.
 * ReadGoals checks each entry and flattens its fields into one text joined by ';', the form in
 * which a goal is stored. GoalOfTheDay takes such a list, chooses by day number and puts id and
 * date in front. It checks the stored text again, since its list is an argument that need not come
 * straight from ReadGoals.
 */
#include "Goals.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/DataFile.hpp"

namespace score {
namespace {

constexpr std::size_t kMaxGoals = 400;
constexpr std::size_t kMaxWord = 16;

// Leaves out ';', so an id cannot shift the fields that follow it in the joined answer.
bool IsId(const std::string& id) {
  return !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool IsWord(const std::string& word) {
  return !word.empty() && word.size() <= kMaxWord &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Nine digits stay below 2^31, so std::stoi in WellFormed cannot throw on a text that passed here.
bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Gives one part more than there are separators and keeps empty ones: "a;;b" yields three and ""
// yields one. A missing field therefore shows up as an empty part and fails IsNumber or IsWord.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (const char c : text)
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  return parts;
}

// Whether the stored fields read as the game reads them: a mission's four numbers, or a
// challenge's word, prize kind and "min,max".
bool WellFormed(GoalKind kind, const std::string& fields) {
  // "3;20;1;500" passes as a mission and "TRAM;2;10,50" as a challenge. Only the shape and the
  // order of the range are checked; the tighter limits on each number belong to ReadList.
  const std::vector<std::string> parts = Split(fields, ';');
  if (kind == GoalKind::mission)
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), IsNumber);
  if (parts.size() != 3 || !IsWord(parts[0]) || !IsNumber(parts[1])) return false;
  const std::vector<std::string> range = Split(parts[2], ',');
  return range.size() == 2 && IsNumber(range[0]) && IsNumber(range[1]) &&
         std::stoi(range[0]) <= std::stoi(range[1]);
}

// Keeps going after a fault so that one reading can report several. Entries with faults still
// reach `out`, so the caller must drop the list when the fault count has grown.
void ReadList(const platform::DataNode& root, const char* key, GoalKind kind, std::vector<Goal>& out) {
  for (const platform::DataNode& entry : root.Member(key, platform::Need::required).Items({1, kMaxGoals})) {
    if (!entry.IsObject()) continue;
    std::string id;
    // The shape is checked only once the read has succeeded, so a failed read does not also get
    // this fault.
    if (entry.Read("id", id, 16, platform::Need::required) && !IsId(id))
      entry["id"].Fault("must be 1 to 16 letters, digits, \"-\" or \"_\"");
    std::string fields;
    if (kind == GoalKind::mission) {
      entry.Known({"id", "item", "count", "prize", "amount"});
      int item = 0, count = 0, prize = 0, amount = 0;
      entry.Read("item", item, platform::Range<int>{0, 63}, platform::Need::required);
      entry.Read("count", count, platform::Range<int>{1, 1000}, platform::Need::required);
      entry.Read("prize", prize, platform::Range<int>{0, 4}, platform::Need::required);
      entry.Read("amount", amount, platform::Range<int>{1, 100000}, platform::Need::required);
      // The order here is the stored format: item 3, count 20, prize 1 and amount 500 become
      // "3;20;1;500".
      fields = std::to_string(item) + ";" + std::to_string(count) + ";" + std::to_string(prize) + ";" +
               std::to_string(amount);
    } else {
      entry.Known({"id", "word", "prize", "min", "max"});
      std::string word;
      int prize = 0, min = 0, max = 0;
      if (entry.Read("word", word, kMaxWord, platform::Need::required) && !IsWord(word))
        entry["word"].Fault("must be 1 to 16 capital letters A to Z");
      entry.Read("prize", prize, platform::Range<int>{0, 4}, platform::Need::required);
      entry.Read("min", min, platform::Range<int>{1, 100000}, platform::Need::required);
      if (entry.Read("max", max, platform::Range<int>{1, 100000}, platform::Need::required) && max < min)
        entry["max"].Fault("is below \"min\"");
      // The range is a single field with a comma inside, which is why WellFormed expects three
      // parts and splits the last again.
      fields = word + ";" + std::to_string(prize) + ";" + std::to_string(min) + "," + std::to_string(max);
    }
    out.emplace_back(id, fields);
  }
}

}  // namespace

std::optional<GoalLists> ReadGoals(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const auto data = platform::DataFile::Open(file, errors);
  if (!data) return std::nullopt;
  const platform::DataNode root = data->root();
  if (!root.IsObject()) return std::nullopt;
  // Compared with the count after both lists are read: any new fault discards everything, so a
  // partly valid file yields no goals.
  const std::size_t before = root.faults();
  root.Known({"missions", "challenges"});
  GoalLists lists;
  ReadList(root, "missions", GoalKind::mission, lists.missions);
  ReadList(root, "challenges", GoalKind::challenge, lists.challenges);
  if (root.faults() != before) return std::nullopt;
  return lists;
}

std::string GoalOfTheDay(const std::vector<Goal>& goals, GoalKind kind, std::chrono::sys_days day) {
  if (goals.empty()) return "";
  const auto days = day.time_since_epoch().count();
  const auto count = static_cast<long long>(goals.size());
  // The remainder is negative for days before 1970, so `count` is added and the remainder taken
  // again: with 7 goals, day -1 gives -1, then 6. The choice depends only on day and list, so
  // adding or removing a goal can change the pick for any day.
  const Goal& goal = goals[static_cast<std::size_t>(((days % count) + count) % count)];
  if (!IsId(goal.first) || !WellFormed(kind, goal.second)) return "";
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return goal.first + ";" + text + ";" + goal.second;
}

}  // namespace score
