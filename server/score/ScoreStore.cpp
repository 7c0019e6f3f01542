/*
 * Keeps players, their bests of the day and week, and the goals in an SQL database, and answers
 * places from a copy of the ranks in memory. Posts are written in batches by WritePosts, and every
 * row of a batch carries the number of its transaction in `changed`. SyncRanks uses these numbers
 * to bring ranks_ up to date: all rows the first time, then those changed since seen_. Rank syncs
 * first, reads the places from memory and asks the database only for names. Migrate brings the
 * tables to the form that these statements expect.
 */
#include "ScoreStore.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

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
    // `changed` is the number of the transaction that wrote a row (Connection::ChangeNumber; on SQLite
    // `changes` holds the last), so a reader finds every row written since it last read.
    R"(ALTER TABLE players ADD COLUMN changed BIGINT NOT NULL DEFAULT 0;
       CREATE INDEX players_changed ON players (changed);
       CREATE TABLE changes (last BIGINT NOT NULL);
       INSERT INTO changes (last) VALUES (0);
       CREATE TABLE period_best (
         kind TEXT NOT NULL,
         period_start BIGINT NOT NULL,
         id_user TEXT NOT NULL,
         country TEXT NOT NULL,
         score BIGINT NOT NULL,
         score_since BIGINT NOT NULL,
         changed BIGINT NOT NULL,
         PRIMARY KEY (kind, period_start, id_user));
       CREATE INDEX period_best_world ON period_best (kind, period_start, score DESC, score_since, id_user);
       CREATE INDEX period_best_country ON period_best (kind, period_start, country, score DESC, score_since, id_user);
       CREATE INDEX period_best_changed ON period_best (changed);)",
    // `verified` is the best score a re-simulation of the player's replay reached, `verified_since` when.
    R"(ALTER TABLE players ADD COLUMN verified BIGINT NOT NULL DEFAULT 0;
       ALTER TABLE players ADD COLUMN verified_since BIGINT NOT NULL DEFAULT 0;
       CREATE INDEX players_world_verified ON players (verified DESC, verified_since, id_user);
       CREATE INDEX players_country_verified ON players (country, verified DESC, verified_since, id_user);)",
};

constexpr Statement kVersion{"version", "SELECT version FROM schema_version"};
constexpr Statement kSetVersion{"set_version", "UPDATE schema_version SET version = $1"};
// $1 is the start of the current day and $2 that of the current week; rows that start there or
// later stay.
constexpr Statement kPrune{"prune", R"(
  DELETE FROM period_best WHERE (kind = 'day' AND period_start < $1) OR (kind = 'week' AND period_start < $2))"};
// A period's best: the run's score ($8 = 1), or else the post's score when it raises the player's best.
constexpr Statement kPeriodPost{"period_post", R"(
  INSERT INTO period_best (kind, period_start, id_user, country, score, score_since, changed)
  SELECT CAST($1 AS TEXT), CAST($2 AS BIGINT), CAST($3 AS TEXT), CAST($4 AS TEXT), CAST($5 AS BIGINT),
    CAST($6 AS BIGINT), CAST($7 AS BIGINT)
  WHERE CAST($8 AS BIGINT) = 1 OR NOT EXISTS (SELECT 1 FROM players WHERE id_user = $3 AND score >= $5)
  ON CONFLICT (kind, period_start, id_user) DO UPDATE SET
    country = excluded.country, changed = excluded.changed,
    score_since = CASE WHEN excluded.score > period_best.score THEN excluded.score_since ELSE period_best.score_since END,
    score = CASE WHEN excluded.score > period_best.score THEN excluded.score ELSE period_best.score END)"};
// Only a higher score replaces score and score_since: with 500 stored, a post of 400 or of 500
// keeps both, so a player who repeats a best keeps the older time and the place it gives in a tie.
// Name, avatar and country are those of the latest post. Wins, losses and failures are added to
// the stored ones, and the sums stop at 2147483647.
constexpr Statement kPost{"post", R"(
  INSERT INTO players (id_user, name, avatar, country, score, score_since, win, lose, fail, changed)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)
  ON CONFLICT (id_user) DO UPDATE SET
    name = excluded.name, avatar = excluded.avatar, country = excluded.country, changed = excluded.changed,
    score_since = CASE WHEN excluded.score > players.score THEN excluded.score_since ELSE players.score_since END,
    score = CASE WHEN excluded.score > players.score THEN excluded.score ELSE players.score END,
    win = CASE WHEN players.win + excluded.win > 2147483647 THEN 2147483647 ELSE players.win + excluded.win END,
    lose = CASE WHEN players.lose + excluded.lose > 2147483647 THEN 2147483647 ELSE players.lose + excluded.lose END,
    fail = CASE WHEN players.fail + excluded.fail > 2147483647 THEN 2147483647 ELSE players.fail + excluded.fail END)"};
constexpr Statement kKnown{"known", "SELECT 1 FROM players WHERE id_user = $1"};
// The rows of a board; the fourth column is 1 when the row's number is a verified score.
constexpr Statement kWorld{"world", R"(
  SELECT name, avatar, score, CASE WHEN verified >= score THEN 1 ELSE 0 END FROM players
  ORDER BY score DESC, score_since, id_user LIMIT $1)"};
constexpr Statement kCountry{"country", R"(
  SELECT name, avatar, score, CASE WHEN verified >= score THEN 1 ELSE 0 END FROM players WHERE country = $1
  ORDER BY score DESC, score_since, id_user LIMIT $2)"};
// Players without a race are left out, though their rows hold zeros. Ties in wins go to fewer
// losses, then to the id.
constexpr Statement kRace{"race", R"(
  SELECT name, avatar, win, 0 FROM players WHERE win + lose + fail > 0 ORDER BY win DESC, lose, id_user LIMIT $1)"};
// Ranks by the verified score and shows it, not the player's best: a player with a best of 900 and
// 700 verified stands here with 700.
constexpr Statement kWorldVerified{"world_verified", R"(
  SELECT name, avatar, verified, 1 FROM players WHERE verified > 0
  ORDER BY verified DESC, verified_since, id_user LIMIT $1)"};
constexpr Statement kCountryVerified{"country_verified", R"(
  SELECT name, avatar, verified, 1 FROM players WHERE country = $1 AND verified > 0
  ORDER BY verified DESC, verified_since, id_user LIMIT $2)"};
// Changes a row only when the new score is above the verified one and not above the player's best,
// so `verified` never falls and a repeated replay keeps its first time. `changed` is left alone,
// as the places in memory do not use these columns.
constexpr Statement kVerify{"verify", R"(
  UPDATE players SET verified = $1, verified_since = $2 WHERE id_user = $3 AND verified < $1 AND score >= $1)"};
constexpr Statement kPeriodWorld{"period_world", R"(
  SELECT p.name, p.avatar, s.score, 0 FROM period_best s JOIN players p ON p.id_user = s.id_user
  WHERE s.kind = $1 AND s.period_start = $2 ORDER BY s.score DESC, s.score_since, s.id_user LIMIT $3)"};
// The country is that of the period's row, not of the player's: it is the one given with the last
// post that wrote the row.
constexpr Statement kPeriodCountry{"period_country", R"(
  SELECT p.name, p.avatar, s.score, 0 FROM period_best s JOIN players p ON p.id_user = s.id_user
  WHERE s.kind = $1 AND s.period_start = $2 AND s.country = $3
  ORDER BY s.score DESC, s.score_since, s.id_user LIMIT $4)"};
// What the places in memory are read from: every row in pages at first, then the rows changed since.
constexpr Statement kPlayersFrom{"players_from", R"(
  SELECT id_user, country, score, score_since, win, lose, fail FROM players WHERE id_user > $1
  ORDER BY id_user LIMIT $2)"};
// Goes on after the last key of the page before, by the three columns of the primary key, so no
// page has to skip over the rows already read.
constexpr Statement kPeriodsFrom{"periods_from", R"(
  SELECT kind, period_start, id_user, country, score, score_since FROM period_best
  WHERE (kind, period_start, id_user) > ($1, $2, $3) ORDER BY kind, period_start, id_user LIMIT $4)"};
// The comparison includes $1, because changes numbered from the mark on may not have been visible
// to the read before.
constexpr Statement kPlayersChanged{"players_changed", R"(
  SELECT id_user, country, score, score_since, win, lose, fail FROM players WHERE changed >= $1)"};
constexpr Statement kPeriodsChanged{"periods_changed", R"(
  SELECT kind, period_start, id_user, country, score, score_since FROM period_best WHERE changed >= $1)"};
// The names and avatars of the rows around a place (an empty id is no player's).
constexpr Statement kNames{"names", R"(
  SELECT id_user, name, avatar FROM players WHERE id_user IN ($1, $2, $3, $4, $5, $6, $7, $8, $9))"};
// Tied to kNames: four above, the player and four below make its nine parameters. A change here
// needs the same change there.
constexpr int kMaxAround = 4;
// Rows in one page of the first read; SyncRanks takes a shorter page as the last.
constexpr std::int64_t kPage = 20000;
constexpr Statement kGoals{"goals", "SELECT id, fields FROM goals WHERE kind = $1 ORDER BY position"};
constexpr Statement kClearGoals{"clear_goals", "DELETE FROM goals WHERE kind = $1"};
constexpr Statement kAddGoal{"add_goal",
                             "INSERT INTO goals (kind, position, id, fields) VALUES ($1, $2, $3, $4)"};
constexpr Statement kHealth{"health", "SELECT 1"};

std::string KindName(GoalKind kind) { return kind == GoalKind::mission ? "mission" : "challenge"; }
// Anything but day becomes "week", so callers must keep Period::all away. The words are the ones
// kPrune and PeriodOf compare with.
std::string KindName(Period period) { return period == Period::day ? "day" : "week"; }

// The first `rows` rows of a board.
std::optional<std::vector<Row>> Rows(Connection& db, const BoardKey& key, std::int64_t rows) {
  // A period has only the world and country boards: any board but world is read by country here,
  // so a race key must come with Period::all.
  if (key.period != Period::all) {
    const std::string kind = KindName(key.period);
    return key.board == Board::world ? db.Run(kPeriodWorld, {kind, key.start, rows})
                                     : db.Run(kPeriodCountry, {kind, key.start, key.country, rows});
  }
  return key.board == Board::world     ? db.Run(kWorld, {rows})
         : key.board == Board::country ? db.Run(kCountry, {key.country, rows})
                                       : db.Run(kRace, {rows});
}

// Text that does not begin with a number gives 0, as does a number too large for 64 bits, since
// from_chars then leaves the value as it was.
std::int64_t Number(const std::string& text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Goes by position, so the columns of kPlayersFrom and kPlayersChanged must both stay in this
// order.
RankIndex::PlayerRow PlayerOf(const Row& row) {
  return {row[0], row[1], Number(row[2]), Number(row[3]), Number(row[4]), Number(row[5]), Number(row[6])};
}

// The same holds for the columns of kPeriodsFrom and kPeriodsChanged.
RankIndex::PeriodRow PeriodOf(const Row& row) {
  return {row[0] == "day" ? Period::day : Period::week,
          Number(row[1]),
          row[2],
          row[3],
          Number(row[4]),
          Number(row[5])};
}

}  // namespace

// Everything happens in one transaction: the version table, the missing steps and the new version
// number are committed together or rolled back together. A store at version 1 runs the entries at
// index 1 and 2 and is then set to 3, the number of entries.
bool ScoreStore::Migrate(std::string& error) {
  auto db = pool_.Take(Access::write);
  // Set ahead for every failure below, and left set on success too, so the caller goes by the
  // result and not by this text.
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
  // The whole text must be a number, and none above the known versions: running on tables of a
  // later form could harm them.
  if (fault != std::errc() || end != found.data() + found.size() || version > kMigrations.size()) {
    error = "the store's schema_version is \"" + found + "\", and this server knows the versions 0 to " +
            std::to_string(kMigrations.size()) + " (a newer server's store, or one changed by hand)";
    return fail();
  }
  // The version is also the index of the first entry not yet run, so entries may only be added at
  // the end.
  for (std::size_t step = version; step < kMigrations.size(); ++step)
    if (!db->Script(kMigrations[step])) return fail();
  if (version < kMigrations.size() && !db->Run(kSetVersion, {static_cast<std::int64_t>(kMigrations.size())}))
    return fail();
  return db->Script("COMMIT");
}

// Gives one result per job, in the order of the batch. The batch is first tried as one
// transaction, which costs one commit for all; when that fails nothing of it is stored, so the
// jobs can be written again one by one. A batch of one has already had that try.
std::vector<bool> ScoreStore::WritePosts(const std::vector<const PostQueue::Job*>& batch) {
  auto db = pool_.Take(Access::write);
  if (WriteTogether(*db, batch)) return std::vector<bool>(batch.size(), true);
  if (batch.size() == 1) return {false};
  // each post on its own, so that a post the store refuses fails alone
  std::vector<bool> stored;
  for (const PostQueue::Job* job : batch) stored.push_back(WriteTogether(*db, {job}));
  return stored;
}

// Stores all the jobs or none. Once a statement fails, `ok` skips those that follow and the
// transaction is rolled back.
bool ScoreStore::WriteTogether(Connection& db, const std::vector<const PostQueue::Job*>& jobs) {
  if (!db.Script("BEGIN")) return false;
  // One number for the whole transaction: every row written below gets it, and SyncRanks finds the
  // rows by it.
  const auto number = db.ChangeNumber();
  bool ok = number.has_value();
  std::int64_t latest = 0;
  for (const PostQueue::Job* job : jobs) latest = std::max(latest, job->now);
  const std::int64_t today = PeriodStart(Period::day, latest);
  // The first batch of a new day deletes the rows of the days and weeks that ended, and batches
  // later that day skip this.
  const bool prune = today > prunedDay_.load();
  if (ok && prune) ok = db.Run(kPrune, {today, PeriodStart(Period::week, latest)}).has_value();
  for (std::size_t i = 0; ok && i < jobs.size(); ++i) {
    const ScorePost& post = jobs[i]->post;
    // A post with a run of 300 and a score of 900 enters 300 in its periods. One without a run
    // enters 900, and only if the player's stored best is below 900. An absent run is not equal to
    // 0, so it does pass the test below.
    const std::int64_t now = jobs[i]->now;
    // the period rows first: they compare the post with the best stored before it; a run of 0 is a post
    // that ends no run (the game's post at launch) and counts in no period
    for (const Period period : {Period::day, Period::week})
      if (ok && post.run != 0)
        ok =
            db.Run(kPeriodPost, {KindName(period), PeriodStart(period, now), post.idUser, post.country,
                                 post.run.value_or(post.score), now, *number, std::int64_t{post.run ? 1 : 0}})
                .has_value();
    // Runs after the period rows have been written, since it raises the very best they are
    // compared with.
    ok = ok && db.Run(kPost, {post.idUser, post.name, post.avatar, post.country, post.score, now, post.win,
                              post.lose, post.fail, *number})
                   .has_value();
  }
  if (ok && db.Script("COMMIT")) {
    // Noted only after the commit: had the batch been rolled back, its deletion would be undone
    // and the next batch must do it again.
    if (prune) prunedDay_.store(today);
    return true;
  }
  db.Script("ROLLBACK");
  return false;
}

std::optional<std::vector<ListRow>> ScoreStore::List(const BoardKey& key, int limit) {
  auto db = pool_.Take(Access::read);
  const std::int64_t rows = limit;
  // Verified scores exist only for the all-time boards of the world and of a country; the race and
  // period boards give their usual rows even when verifiedOnly_ is set.
  const bool verified = verifiedOnly_ && key.period == Period::all && key.board != Board::race;
  const auto found = !verified                   ? Rows(*db, key, rows)
                     : key.board == Board::world ? db->Run(kWorldVerified, {rows})
                                                 : db->Run(kCountryVerified, {key.country, rows});
  if (!found) return std::nullopt;
  std::vector<ListRow> list;
  for (const Row& row : *found) list.push_back({row[0], row[1], row[2], row[3] == "1"});
  return list;
}

bool ScoreStore::Post(const ScorePost& post, std::int64_t now) {
  if (!posts_.Post(post, now)) return false;
  // Set after the post is stored. Set before, a sync running meanwhile could clear it without
  // having seen the post, and the next Rank would take the old places for current.
  posted_ = true;
  return true;
}

// Brings ranks_ up to the store and returns false when the store cannot be read. With whenStale it
// does nothing if no post came through this object since the last sync and that sync is younger
// than kRanksMaxAge; the age limit is what brings in rows written by others.
bool ScoreStore::SyncRanks(bool whenStale) {
  // One sync at a time: a caller that waited here then mostly finds the places fresh and returns
  // at once.
  const std::lock_guard syncing(syncing_);
  const auto started = std::chrono::steady_clock::now();
  if (whenStale && synced_ && !posted_ && started - syncedAt_ < kRanksMaxAge) return true;
  // a post committed from here on is read by the next sync
  posted_ = false;
  auto db = pool_.Take(Access::read);
  // every change numbered below `mark` has ended, so the reads below see it; the later ones are read
  // again next time
  const auto mark = db->UnseenFrom();
  if (!mark) return false;
  if (!synced_) {
    for (std::string from;;) {
      const auto rows = db->Run(kPlayersFrom, {from, kPage});
      if (!rows) return false;
      // Held only while a page is applied, not while the store is read.
      const std::unique_lock lock(ranksLock_);
      for (const Row& row : *rows) ranks_.Apply(PlayerOf(row));
      // With 45000 players the pages hold 20000, 20000 and 5000 rows, and the third ends the loop.
      // With exactly 40000 a third, empty page ends it, so back() below is only reached on a full
      // page.
      if (static_cast<std::int64_t>(rows->size()) < kPage) break;
      from = rows->back()[0];
    }
    // Holds kind, start and id of the last row read, the first three columns of the page and the
    // key it is sorted by.
    for (Row from{"", "-1", ""};;) {
      const auto rows = db->Run(kPeriodsFrom, {from[0], Number(from[1]), from[2], kPage});
      if (!rows) return false;
      const std::unique_lock lock(ranksLock_);
      for (const Row& row : *rows) ranks_.Apply(PeriodOf(row));
      if (static_cast<std::int64_t>(rows->size()) < kPage) break;
      from = {rows->back()[0], rows->back()[1], rows->back()[2]};
    }
    const std::unique_lock lock(ranksLock_);
    // Sorts the boards once all rows are in; until then Apply only fills the players, which spares
    // placing each row on its own.
    ranks_.Build();
  } else {
    const auto players = db->Run(kPlayersChanged, {seen_});
    const auto periods = db->Run(kPeriodsChanged, {seen_});
    // Both reads must succeed before either is applied, so a failure leaves the places and seen_
    // as they were and the next sync reads the same changes.
    if (!players || !periods) return false;
    const std::unique_lock lock(ranksLock_);
    for (const Row& row : *players) ranks_.Apply(PlayerOf(row));
    for (const Row& row : *periods) ranks_.Apply(PeriodOf(row));
  }
  // Moved on only now that every row is applied: moved earlier, a failed read would lose the
  // changes in between.
  seen_ = *mark;
  synced_ = true;
  // The age counts from before the reads, so the places are never taken for newer than they are.
  syncedAt_ = started;
  return true;
}

// Nothing means that the store failed; a player who is not on the board gets a Place without rows.
std::optional<ScoreStore::Place> ScoreStore::Rank(const BoardKey& key, const std::string& idUser,
                                                  int around) {
  if (!SyncRanks(true)) return std::nullopt;
  Place place;
  std::vector<Value> ids;
  std::vector<std::pair<std::int64_t, std::int64_t>> ranks;  // the place and the number of each row
  {
    // Shared, so many can read places at once while a sync that applies rows waits. The ids are
    // copied inside, because the index's pointers hold only until the next Apply.
    const std::shared_lock lock(ranksLock_);
    const auto found = ranks_.Around(key, idUser, std::clamp(around, 0, kMaxAround));
    if (found.empty()) return place;
    place.rank = found.front().rank;
    place.value = std::to_string(found.front().value);
    // The first entry is the player's own place, already taken above; the places around it, in
    // order, start at 1.
    for (std::size_t i = 1; i < found.size(); ++i) {
      ids.emplace_back(*found[i].idUser);
      ranks.emplace_back(found[i].rank, found[i].value);
    }
  }
  // kNames always takes nine ids, so a board with three players here gets six empty ones added.
  // They stand at the end, which keeps ids[i] and ranks[i] the same row.
  ids.resize(2 * kMaxAround + 1, std::string());
  auto db = pool_.Take(Access::read);
  const auto named = db->Run(kNames, ids);
  if (!named) return std::nullopt;
  std::unordered_map<std::string, const Row*> byId;
  // Points into `named`, which must stay unchanged until the rows are built. The map is needed
  // because the query returns its rows in no set order.
  for (const Row& row : *named) byId.emplace(row[0], &row);
  // a row deleted from the store since the places were read is left out
  for (std::size_t i = 0; i < ranks.size(); ++i)
    if (const auto found = byId.find(std::get<std::string>(ids[i])); found != byId.end())
      place.rows.emplace_back(
          ranks[i].first, ListRow{(*found->second)[1], (*found->second)[2], std::to_string(ranks[i].second)});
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

// Clears and fills the kind in one transaction, so readers see the old goals or the new ones but
// not a half. The position is the index in `goals` and is what Goals sorts by; an empty list
// leaves the kind without goals.
bool ScoreStore::ReplaceGoals(GoalKind kind, const std::vector<std::pair<std::string, std::string>>& goals) {
  auto db = pool_.Take(Access::write);
  if (!db->Script("BEGIN")) return false;
  bool ok = db->Run(kClearGoals, {KindName(kind)}).has_value();
  for (std::size_t i = 0; ok && i < goals.size(); ++i)
    ok = db->Run(kAddGoal, {KindName(kind), static_cast<std::int64_t>(i), goals[i].first, goals[i].second})
             .has_value();
  // True only when every statement and the commit went through; a rollback that succeeds still
  // gives false.
  return db->Script(ok ? "COMMIT" : "ROLLBACK") && ok;
}

// True when the statement ran, even if it found no row to raise.
bool ScoreStore::Verified(const std::string& idUser, std::int64_t score, std::int64_t now) {
  auto db = pool_.Take(Access::write);
  return db->Run(kVerify, {score, now, idUser}).has_value();
}

// Nothing means the store could not be asked, which callers must tell apart from false, a player
// it does not hold.
std::optional<bool> ScoreStore::Known(const std::string& idUser) {
  auto db = pool_.Take(Access::read);
  const auto found = db->Run(kKnown, {idUser});
  if (!found) return std::nullopt;
  return !found->empty();
}

// Reads no table: it shows that a connection can be had and answers, not that the schema is in
// place.
bool ScoreStore::Healthy() {
  auto db = pool_.Take(Access::read);
  return db->Run(kHealth, {}).has_value();
}

}  // namespace score
