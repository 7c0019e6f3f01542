#include "results/LoadListEnemy.hpp"

#include <charconv>
#include <cstdint>

#include "core/Modules.hpp"

void LoadListEnemy::CallStart() {
  requests.statusPost = false;
  Modules::fbAvatarEnemy.clear();
  Modules::fbNameEnemy.clear();
  Modules::fbHighScore.clear();
  CancelInvoke("PostScoreWorld");
  // friends (any other setting) come from the social network, which answers into the same lists
  if (Modules::countryEnemy != 1) return;
  // this post ends no run: a run of 0 keeps the saved best off the day's and week's boards
  StartCoroutine(requests.PostScore(0));
  InvokeRepeating("PostScoreWorld", 1, 1, [this] { PostScoreWorld(); });
}

void LoadListEnemy::PostScoreWorld() {
  if (!requests.statusPost) return;
  CancelInvoke("PostScoreWorld");
  StartCoroutine(requests.GetList(ScoreRequests::Board::country, ScoreRequests::Period::all, TakeRivals));
}

void LoadListEnemy::TakeRivals(const std::optional<std::string>& answer) {
  if (!answer) return;
  for (const ScoreRequests::Line& line : ScoreRequests::Lines(*answer)) {
    std::int32_t score = 0;
    const char* end = line.score.data() + line.score.size();
    if (const auto [at, error] = std::from_chars(line.score.data(), end, score);
        error != std::errc() || at != end)
      continue;  // a score that is not a whole number is no rival
    if (static_cast<float>(score) < Modules::totalScore) continue;
    Modules::fbNameEnemy.push_back(line.name);
    Modules::fbHighScore.push_back(static_cast<float>(score));
    Modules::fbAvatarEnemy.push_back(line.avatar);
  }
}
