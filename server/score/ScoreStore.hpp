#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Database.hpp"
#include "PostQueue.hpp"

namespace score {

// One post of a player, already checked.
struct ScorePost {
  std::string idUser;
  std::string name;
  std::string avatar;
  std::string country;
  std::int64_t score = 0;
  std::int64_t win = 0;
  std::int64_t lose = 0;
  std::int64_t fail = 0;
};

// One line of a list: name, avatar address and the ranked number.
struct ListRow {
  std::string name;
  std::string avatar;
  std::string value;
};

enum class Board { world, country, race };
enum class GoalKind { mission, challenge };

// The players' table and the goals' table, the same on every backend. Every
// operation takes a connection of the pool for its own length.
class ScoreStore {
 public:
  explicit ScoreStore(ConnectionPool& pool)
      : pool_(pool), posts_(pool.Writers(), [this](const auto& batch) { return WritePosts(batch); }) {}

  // Brings the schema to the newest version; false, with the reason in `error`, when the stored
  // version is not one this server knows or a step failed.
  bool Migrate(std::string& error);
  // One row per player: the best score kept, the race counters added (up to 2^31 - 1), the rest replaced.
  // `now` orders equal scores: who reached a score first ranks above. Posts made at the same
  // time share a transaction.
  bool Post(const ScorePost& post, std::int64_t now) { return posts_.Post(post, now); }
  // At most `limit` rows of the board in rank order (`country` only for the country board).
  std::optional<std::vector<ListRow>> List(Board board, const std::string& country, int limit);
  // A player's place on a board (1 the first) with the rows around it, `around` above and below;
  // place 0 and no rows when the player is not on the board. Nothing when the store failed.
  struct Place {
    std::int64_t rank = 0;
    std::string value;            // the player's score (or wins on the race board)
    std::int64_t firstRank = 0;   // of rows.front()
    std::vector<ListRow> rows;
  };
  std::optional<Place> Rank(Board board, const std::string& country, const std::string& idUser, int around);
  // The goals of a kind, in their order: each the id and the fields after the date.
  std::optional<std::vector<std::pair<std::string, std::string>>> Goals(GoalKind kind);
  // Replaces the goals of a kind in one transaction.
  bool ReplaceGoals(GoalKind kind, const std::vector<std::pair<std::string, std::string>>& goals);
  // Whether a player of this device is stored; nothing when the store failed.
  std::optional<bool> Known(const std::string& idUser);
  // Whether the store answers.
  bool Healthy();

 private:
  std::vector<bool> WritePosts(const std::vector<const PostQueue::Job*>& batch);

  ConnectionPool& pool_;
  PostQueue posts_;
};

}  // namespace score
