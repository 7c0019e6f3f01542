#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "BoardKey.hpp"
#include "Database.hpp"
#include "PostQueue.hpp"
#include "RankIndex.hpp"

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
  std::optional<std::int64_t> run;  // the score of the run the post ends, when the client sends it
};

// One line of a list: name, avatar address and the ranked number.
struct ListRow {
  std::string name;
  std::string avatar;
  std::string value;
  bool verified = false;  // the number is a score a re-simulation of the player's replay reached
};

enum class GoalKind { mission, challenge };

// The players' table and the goals' table, the same on every backend. Every
// operation takes a connection of the pool for its own length.
class ScoreStore {
 public:
  // With `verifiedOnly` the all-time world and country lists rank the players' verified best
  // scores, and leave out the players without one.
  explicit ScoreStore(ConnectionPool& pool, bool verifiedOnly = false)
      : pool_(pool),
        verifiedOnly_(verifiedOnly),
        posts_(pool.Writers(), [this](const auto& batch) { return WritePosts(batch); }) {}

  // Brings the schema to the newest version; false, with the reason in `error`, when the stored
  // version is not one this server knows or a step failed.
  bool Migrate(std::string& error);
  // One row per player: the best score kept, the race counters added (up to 2^31 - 1), the rest replaced.
  // The day's and the week's best of the player take the post's run, or without one the score when it
  // raises the best. `now` orders equal scores (who reached a score first ranks above) and names the
  // day and week. Posts made at the same time share a transaction.
  bool Post(const ScorePost& post, std::int64_t now);
  // At most `limit` rows of the board in rank order.
  std::optional<std::vector<ListRow>> List(const BoardKey& key, int limit);
  // A player's place on a board (1 the first) with the rows around it, `around` (up to 4) above and
  // below, each with its place; place 0 and no rows when the player is not on the board. Nothing
  // when the store failed. The places are counted in memory (SyncRanks).
  struct Place {
    std::int64_t rank = 0;
    std::string value;  // the player's score (or wins on the race board)
    std::vector<std::pair<std::int64_t, ListRow>> rows;
  };
  std::optional<Place> Rank(const BoardKey& key, const std::string& idUser, int around);
  // How much older than the store the places may be when the change was made elsewhere.
  static constexpr std::chrono::seconds kRanksMaxAge{1};
  // Brings the places in memory up to the store: every row at the first call, then the rows
  // changed since the last; with `whenStale` only after a post through this store or kRanksMaxAge.
  // False when the store failed.
  bool SyncRanks(bool whenStale);
  // The goals of a kind, in their order: each the id and the fields after the date.
  std::optional<std::vector<std::pair<std::string, std::string>>> Goals(GoalKind kind);
  // Replaces the goals of a kind in one transaction.
  bool ReplaceGoals(GoalKind kind, const std::vector<std::pair<std::string, std::string>>& goals);
  // Records that a re-simulation of the player's replay reached `score` (at `now`): the player's verified
  // best when it is higher and the stored best reaches it. False when the store failed.
  bool Verified(const std::string& idUser, std::int64_t score, std::int64_t now);
  // Whether a player of this device is stored; nothing when the store failed.
  std::optional<bool> Known(const std::string& idUser);
  // Whether the store answers.
  bool Healthy();

 private:
  std::vector<bool> WritePosts(const std::vector<const PostQueue::Job*>& batch);
  bool WriteTogether(Connection& db, const std::vector<const PostQueue::Job*>& jobs);

  ConnectionPool& pool_;
  const bool verifiedOnly_;
  std::atomic<std::int64_t> prunedDay_{-1};  // the day up to which older periods were deleted
  std::mutex syncing_;                       // one sync at a time; holds the fields up to ranksLock_
  bool synced_ = false;
  std::int64_t seen_ = 0;  // the changes numbered from here on are read by the next sync
  std::chrono::steady_clock::time_point syncedAt_;
  std::atomic<bool> posted_{false};
  std::shared_mutex ranksLock_;  // of ranks_
  RankIndex ranks_;
  PostQueue posts_;
};

}  // namespace score
