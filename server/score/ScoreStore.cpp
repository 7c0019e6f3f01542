#include "ScoreStore.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace score {
namespace {

// Each entry moves the schema one version on; an entry is never changed once released.
constexpr std::array kMigrations = {
    R"(CREATE TABLE players (
         id_user TEXT PRIMARY KEY NOT NULL,
         name TEXT NOT NULL,
         avatar TEXT NOT NULL,
         country TEXT NOT NULL,
         score BIGINT NOT NULL,
         score_since BIGINT NOT NULL,
         win BIGINT NOT NULL,
         lose BIGINT NOT NULL,
         fail BIGINT NOT NULL);
       CREATE INDEX players_world ON players (score DESC, score_since, id_user);
       CREATE INDEX players_country ON players (country, score DESC, score_since, id_user);
       CREATE INDEX players_race ON players (win DESC, lose, id_user);
       CREATE TABLE goals (
         kind TEXT NOT NULL,
         position INTEGER NOT NULL,
         id TEXT NOT NULL,
         fields TEXT NOT NULL,
         PRIMARY KEY (kind, position));)",
};

constexpr Statement kVersion{"version", "SELECT version FROM schema_version"};
constexpr Statement kSetVersion{"set_version", "UPDATE schema_version SET version = $1"};
constexpr Statement kPost{"post", R"(
  INSERT INTO players (id_user, name, avatar, country, score, score_since, win, lose, fail)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)
  ON CONFLICT (id_user) DO UPDATE SET
    name = excluded.name, avatar = excluded.avatar, country = excluded.country,
    score_since = CASE WHEN excluded.score > players.score THEN excluded.score_since ELSE players.score_since END,
    score = CASE WHEN excluded.score > players.score THEN excluded.score ELSE players.score END,
    win = CASE WHEN players.win + excluded.win > 2147483647 THEN 2147483647 ELSE players.win + excluded.win END,
    lose = CASE WHEN players.lose + excluded.lose > 2147483647 THEN 2147483647 ELSE players.lose + excluded.lose END,
    fail = CASE WHEN players.fail + excluded.fail > 2147483647 THEN 2147483647 ELSE players.fail + excluded.fail END)"};
constexpr Statement kKnown{"known", "SELECT 1 FROM players WHERE id_user = $1"};
constexpr Statement kWorld{"world", R"(
  SELECT name, avatar, score FROM players ORDER BY score DESC, score_since, id_user LIMIT $1)"};
constexpr Statement kCountry{"country", R"(
  SELECT name, avatar, score FROM players WHERE country = $1
  ORDER BY score DESC, score_since, id_user LIMIT $2)"};
constexpr Statement kRace{"race", R"(
  SELECT name, avatar, win FROM players WHERE win + lose + fail > 0
  ORDER BY win DESC, lose, id_user LIMIT $1)"};
// A player's place: how many rows of the board come before theirs, in the board's order.
constexpr Statement kMeWorld{"me_world", R"(
  SELECT p.score,
    (SELECT COUNT(*) FROM players q WHERE q.score > p.score) +
    (SELECT COUNT(*) FROM players q WHERE q.score = p.score AND q.score_since < p.score_since) +
    (SELECT COUNT(*) FROM players q WHERE q.score = p.score AND q.score_since = p.score_since AND q.id_user < p.id_user)
  FROM players p WHERE p.id_user = $1)"};
constexpr Statement kMeCountry{"me_country", R"(
  SELECT p.score,
    (SELECT COUNT(*) FROM players q WHERE q.country = p.country AND q.score > p.score) +
    (SELECT COUNT(*) FROM players q WHERE q.country = p.country AND q.score = p.score AND q.score_since < p.score_since) +
    (SELECT COUNT(*) FROM players q WHERE q.country = p.country AND q.score = p.score AND q.score_since = p.score_since
       AND q.id_user < p.id_user)
  FROM players p WHERE p.id_user = $1 AND p.country = $2)"};
constexpr Statement kMeRace{"me_race", R"(
  SELECT p.win,
    (SELECT COUNT(*) FROM players q WHERE q.win + q.lose + q.fail > 0 AND q.win > p.win) +
    (SELECT COUNT(*) FROM players q WHERE q.win + q.lose + q.fail > 0 AND q.win = p.win AND q.lose < p.lose) +
    (SELECT COUNT(*) FROM players q WHERE q.win + q.lose + q.fail > 0 AND q.win = p.win AND q.lose = p.lose
       AND q.id_user < p.id_user)
  FROM players p WHERE p.id_user = $1 AND p.win + p.lose + p.fail > 0)"};
constexpr Statement kAroundWorld{"around_world", R"(
  SELECT name, avatar, score FROM players ORDER BY score DESC, score_since, id_user LIMIT $1 OFFSET $2)"};
constexpr Statement kAroundCountry{"around_country", R"(
  SELECT name, avatar, score FROM players WHERE country = $1
  ORDER BY score DESC, score_since, id_user LIMIT $2 OFFSET $3)"};
constexpr Statement kAroundRace{"around_race", R"(
  SELECT name, avatar, win FROM players WHERE win + lose + fail > 0
  ORDER BY win DESC, lose, id_user LIMIT $1 OFFSET $2)"};
constexpr Statement kGoals{"goals", "SELECT id, fields FROM goals WHERE kind = $1 ORDER BY position"};
constexpr Statement kClearGoals{"clear_goals", "DELETE FROM goals WHERE kind = $1"};
constexpr Statement kAddGoal{"add_goal", "INSERT INTO goals (kind, position, id, fields) VALUES ($1, $2, $3, $4)"};
constexpr Statement kHealth{"health", "SELECT 1"};

std::string KindName(GoalKind kind) { return kind == GoalKind::mission ? "mission" : "challenge"; }

}  // namespace

bool ScoreStore::Migrate(std::string& error) {
  auto db = pool_.Take(Access::write);
  error = "the store's schema could not be brought up to date";
  if (!db->BeginSchemaChange()) return false;
  const auto fail = [&] {
    db->Script("ROLLBACK");
    return false;
  };
  if (!db->Script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return fail();
  auto rows = db->Run(kVersion, {});
  if (!rows) return fail();
  if (rows->empty() && !db->Script("INSERT INTO schema_version (version) VALUES (0)")) return fail();
  const std::string found = rows->empty() ? "0" : rows->front().front();
  std::size_t version = 0;
  const auto [end, fault] = std::from_chars(found.data(), found.data() + found.size(), version);
  if (fault != std::errc() || end != found.data() + found.size() || version > kMigrations.size()) {
    error = "the store's schema_version is \"" + found + "\", and this server knows the versions 0 to " +
            std::to_string(kMigrations.size()) + " (a newer server's store, or one changed by hand)";
    return fail();
  }
  for (std::size_t step = version; step < kMigrations.size(); ++step)
    if (!db->Script(kMigrations[step])) return fail();
  if (version < kMigrations.size() && !db->Run(kSetVersion, {static_cast<std::int64_t>(kMigrations.size())}))
    return fail();
  return db->Script("COMMIT");
}

std::vector<bool> ScoreStore::WritePosts(const std::vector<const PostQueue::Job*>& batch) {
  auto db = pool_.Take(Access::write);
  const auto write = [&](const PostQueue::Job& job) {
    const ScorePost& post = job.post;
    return db->Run(kPost, {post.idUser, post.name, post.avatar, post.country, post.score, job.now, post.win,
                           post.lose, post.fail})
        .has_value();
  };
  if (batch.size() > 1) {
    // in the order of the players, so that two batches written at once never wait for each other's rows
    std::vector<const PostQueue::Job*> ordered = batch;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->post.idUser < b->post.idUser; });
    bool stored = db->Script("BEGIN");
    for (std::size_t i = 0; stored && i < ordered.size(); ++i) stored = write(*ordered[i]);
    if (stored && db->Script("COMMIT")) return std::vector<bool>(batch.size(), true);
    db->Script("ROLLBACK");
  }
  // each post on its own, so that a post the store refuses fails alone
  std::vector<bool> stored;
  for (const PostQueue::Job* job : batch) stored.push_back(write(*job));
  return stored;
}

std::optional<std::vector<ListRow>> ScoreStore::List(Board board, const std::string& country, int limit) {
  auto db = pool_.Take(Access::read);
  const std::int64_t rows = limit;
  const auto found = board == Board::world     ? db->Run(kWorld, {rows})
                     : board == Board::country ? db->Run(kCountry, {country, rows})
                                               : db->Run(kRace, {rows});
  if (!found) return std::nullopt;
  std::vector<ListRow> list;
  for (const Row& row : *found) list.push_back({row[0], row[1], row[2]});
  return list;
}

std::optional<ScoreStore::Place> ScoreStore::Rank(Board board, const std::string& country,
                                                  const std::string& idUser, int around) {
  auto db = pool_.Take(Access::read);
  const auto me = board == Board::world     ? db->Run(kMeWorld, {idUser})
                  : board == Board::country ? db->Run(kMeCountry, {idUser, country})
                                            : db->Run(kMeRace, {idUser});
  if (!me) return std::nullopt;
  Place place;
  if (me->empty()) return place;
  std::int64_t before = 0;
  const std::string& counted = me->front()[1];
  std::from_chars(counted.data(), counted.data() + counted.size(), before);
  place.rank = before + 1;
  place.value = me->front()[0];
  const std::int64_t from = std::max<std::int64_t>(0, before - around), rows = before - from + around + 1;
  const auto found = board == Board::world     ? db->Run(kAroundWorld, {rows, from})
                     : board == Board::country ? db->Run(kAroundCountry, {country, rows, from})
                                               : db->Run(kAroundRace, {rows, from});
  if (!found) return std::nullopt;
  place.firstRank = from + 1;
  for (const Row& row : *found) place.rows.push_back({row[0], row[1], row[2]});
  return place;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ScoreStore::Goals(GoalKind kind) {
  auto db = pool_.Take(Access::read);
  const auto found = db->Run(kGoals, {KindName(kind)});
  if (!found) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> goals;
  for (const Row& row : *found) goals.emplace_back(row[0], row[1]);
  return goals;
}

bool ScoreStore::ReplaceGoals(GoalKind kind, const std::vector<std::pair<std::string, std::string>>& goals) {
  auto db = pool_.Take(Access::write);
  if (!db->Script("BEGIN")) return false;
  bool ok = db->Run(kClearGoals, {KindName(kind)}).has_value();
  for (std::size_t i = 0; ok && i < goals.size(); ++i)
    ok = db->Run(kAddGoal, {KindName(kind), static_cast<std::int64_t>(i), goals[i].first, goals[i].second})
             .has_value();
  return db->Script(ok ? "COMMIT" : "ROLLBACK") && ok;
}

std::optional<bool> ScoreStore::Known(const std::string& idUser) {
  auto db = pool_.Take(Access::read);
  const auto found = db->Run(kKnown, {idUser});
  if (!found) return std::nullopt;
  return !found->empty();
}

bool ScoreStore::Healthy() {
  auto db = pool_.Take(Access::read);
  return db->Run(kHealth, {}).has_value();
}

}  // namespace score
