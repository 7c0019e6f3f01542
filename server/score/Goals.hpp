#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScoreStore.hpp"

namespace score {

// A goal as stored: its id and the fields that follow the date in its answer.
using Goal = std::pair<std::string, std::string>;

struct GoalLists {
  std::vector<Goal> missions;
  std::vector<Goal> challenges;
};

// Reads a goals file (goals.json); faults go to `errors` as "file: field: what is wrong".
std::optional<GoalLists> ReadGoals(const std::filesystem::path& file, std::vector<std::string>& errors);

// The answer for `day`: "id;YYYY-MM-DD;" and the goal's fields, the goals taken in turn one a
// day; "" when there is none or the stored goal is not well formed.
std::string GoalOfTheDay(const std::vector<Goal>& goals, GoalKind kind, std::chrono::sys_days day);

}  // namespace score
