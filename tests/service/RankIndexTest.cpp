/*
 * Drives score::RankIndex and a plain model with the same random rows, then compares their
 * answers. One helper posts each row to both sides, another sorts the model's rows into the asked
 * board and checks the index's places around one player, and a third repeats that for random
 * players over five kinds of board. The phases run in order: rows before Build, changes after it,
 * then a new day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RankIndex.hpp"

namespace {

using score::Board;
using score::BoardKey;
using score::Period;
using score::RankIndex;

// The places an index answers, against the boards sorted anew from the rows last applied: for
// thousands of players (several blocks a board), rows applied before and after the first sort,
// players moving up, down and between countries, ties broken by time and id, and a day that ends.
TEST(RankIndex, PlacesMatchTheBoardsSortedAnewAfterEveryKindOfChange) {
  // The fixed seed gives the same rows and the same checks on every run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  const std::vector<std::string> countries = {"Null", "DE", "US", "JP"};
  std::map<std::string, RankIndex::PlayerRow> players;
  std::map<std::string, RankIndex::PeriodRow> today;
  RankIndex index;
  const auto post = [&](int player, std::int64_t day) {
    // The narrow ranges force ties: thousands of players share at most 500 values in a field, so
    // the later sort keys often decide.
    RankIndex::PlayerRow row{"p" + std::to_string(player),
                             countries[random() % countries.size()],
                             static_cast<std::int64_t>(random() % 500),
                             static_cast<std::int64_t>(random() % 3),
                             static_cast<std::int64_t>(random() % 4),
                             static_cast<std::int64_t>(random() % 2),
                             static_cast<std::int64_t>(random() % 2)};
    index.Apply(row);
    players[row.idUser] = row;
    // Halving the score merges neighbours, 40 and 41 both becoming 20, so the day board has more
    // ties than the all-time one.
    const RankIndex::PeriodRow period{Period::day, day, row.idUser, row.country, row.score / 2, row.since};
    index.Apply(period);
    today[row.idUser] = period;
  };
  const auto check = [&](const BoardKey& key, const std::string& idUser) {
    // the board sorted anew: what it ranks by, higher first, then lower second, then the id
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> board;
    for (const auto& [id, row] : players) {
      // The race board takes only players with at least one race. A day key adds nothing here for
      // the other boards; its rows come from the day's map below.
      if (key.board == Board::race
              ? row.win + row.lose + row.fail > 0
              : key.period == Period::all && (key.board == Board::world || row.country == key.country))
        board.emplace_back(-(key.board == Board::race ? row.win : row.score),
                           key.board == Board::race ? row.lose : row.since, id);
    }
    if (key.period == Period::day)
      for (const auto& [id, row] : today)
        if (row.start == key.start && (key.board == Board::world || row.country == key.country))
          board.emplace_back(-row.score, row.since, id);
    std::sort(board.begin(), board.end());
    const auto places = index.Around(key, idUser, 4);
    const auto mine = std::find_if(board.begin(), board.end(),
                                   [&](const auto& entry) { return std::get<2>(entry) == idUser; });
    // A player can be off the board by having no row yet, no race, no post that day or another
    // country; the index must then answer with nothing.
    if (mine == board.end()) {
      EXPECT_TRUE(places.empty()) << idUser;
      return;
    }
    const auto at = static_cast<std::int64_t>(mine - board.begin());
    ASSERT_FALSE(places.empty()) << idUser;
    // The first entry is the player's own place, and the neighbours follow it with the player
    // among them. At index 1 of a long board, from is 0 and to is 6, so 6 + 1 = 7 entries are
    // expected.
    EXPECT_EQ(places.front().rank, at + 1) << idUser;
    const std::int64_t from = std::max<std::int64_t>(0, at - 4);
    const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(board.size()), at + 5);
    ASSERT_EQ(static_cast<std::int64_t>(places.size()), to - from + 1) << idUser;
    for (std::int64_t i = from; i < to; ++i) {
      const auto& place = places[static_cast<std::size_t>(i - from + 1)];
      EXPECT_EQ(place.rank, i + 1);
      EXPECT_EQ(*place.idUser, std::get<2>(board[static_cast<std::size_t>(i)])) << "place " << i + 1;
      EXPECT_EQ(place.value, -std::get<0>(board[static_cast<std::size_t>(i)]));
    }
  };
  const auto checkAll = [&](std::int64_t day) {
    for (int i = 0; i < 40; ++i) {
      // Ids run to p4999 while the first phase posts only p0 to p3999, so unknown players are
      // asked for too.
      const std::string id = "p" + std::to_string(random() % 5000);
      const std::string& country = countries[random() % countries.size()];
      check({Board::world}, id);
      check({Board::country, Period::all, 0, country}, id);
      check({Board::race}, id);
      check({Board::world, Period::day, day}, id);
      check({Board::country, Period::day, day, country}, id);
    }
  };

  for (int i = 0; i < 4000; ++i) post(i, 10);
  index.Build();
  checkAll(10);
  // These posts come after Build, so they move players already ranked and add new ones from p4000
  // up.
  for (int i = 0; i < 6000; ++i) post(static_cast<int>(random() % 5000), 10);
  checkAll(10);
  // the next day: the day board starts again from the rows of that day
  today.clear();
  for (int i = 0; i < 3000; ++i) post(static_cast<int>(random() % 5000), 11);
  checkAll(11);
  EXPECT_TRUE(index.Around({Board::world, Period::day, 10}, "p1", 4).empty()) << "the day before is put away";
}

}  // namespace
