#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The goal texts of the content server, read and checked field by field before
// anything uses them. A mission is "id;date;item;count;prize;amount", a
// challenge "id;date;word;prize;min,max"; the first two fields only make the
// whole text differ from day to day.
struct MissionGoal {
  int item = 0, count = 0, prize = 0, amount = 0;
};
struct ChallengeGoal {
  std::vector<std::string> letters;  // one code point each, in order
  int prize = 0, minimum = 0, maximum = 0;
};

namespace Goals {

inline constexpr int prizeKinds = 5;  // coins, keys, hoverboards, head starts, score boosters
inline constexpr int maxAmount = 1'000'000;

// The goal, or nothing with `why` set when a field is one the game has no entry
// for (an item of listMissions, a letter of listChallenge, a prize kind), a count
// below 1, an amount outside 0..maxAmount, a prize range upside down, or a
// number that is not plain digits.
std::optional<MissionGoal> ReadMission(std::string_view text, std::string& why);
std::optional<ChallengeGoal> ReadChallenge(std::string_view text, std::string& why);
// A word's letters, one UTF-8 code point each; nothing when the word is not UTF-8.
std::optional<std::vector<std::string>> Letters(std::string_view word);

// What this session has completed and paid, for the headless summary.
struct Tally {
  static inline int missionsDone = 0;
  static inline int challengesDone = 0;
  static inline std::map<int, long long> prizes;  // by prize kind: the amounts paid
};

}  // namespace Goals
