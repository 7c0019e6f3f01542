/*
 * Checks how score::ListCache turns the rows of a caller's loader into text, holds the result per
 * board key and cuts each answer to the asked limit. Three of the four tests count loader runs, so
 * a held answer shows as a loader that did not run. An age of one hour keeps expiry out of the way
 * until the last test, which sets it to zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ListCache.hpp"

namespace {

using score::Board;
using score::BoardKey;
using score::ListCache;
using score::ListRow;
using Rows = std::optional<std::vector<ListRow>>;

const std::vector<ListRow> kThree = {
    {"Ana", "Null", "30"}, {"Bo", "http://a.example/b.png", "20"}, {"Cy", "Null", "10"}};
const std::string kThreeText = "Ana;Null;30\nBo;http://a.example/b.png;20\nCy;Null;10\n";

TEST(ListCache, CutsTheAnswerToTheLimit) {
  ListCache cache(std::chrono::hours(1));
  const auto load = [] { return Rows(kThree); };
  // All limits share one key and start at 1, so an entry holding only the cut text would fail at
  // limit 2. Limit 30 exceeds the three rows and gives them all.
  for (const auto& [limit, answer] :
       std::vector<std::pair<int, std::string>>{{1, "Ana;Null;30\n"},
                                                {2, "Ana;Null;30\nBo;http://a.example/b.png;20\n"},
                                                {3, kThreeText},
                                                {30, kThreeText},
                                                {0, ""}})
    EXPECT_EQ(cache.Answer(BoardKey{Board::world}, limit, load), answer) << "limit " << limit;
  // Asks another board because the world board is already held and this loader would not run. No
  // rows gives an empty text, not nullopt.
  EXPECT_EQ(cache.Answer(BoardKey{Board::race}, 30, [] { return Rows(std::vector<ListRow>{}); }), "");
}

TEST(ListCache, ReadsTheStoreOncePerBoardUntilAChange) {
  ListCache cache(std::chrono::hours(1));
  int loads = 0;
  const auto load = [&] {
    ++loads;
    return Rows(kThree);
  };
  cache.Answer(BoardKey{Board::world}, 30, load);
  cache.Answer(BoardKey{Board::world}, 2, load);
  EXPECT_EQ(loads, 1);
  // Six keys, each new in board, country, period or start, bring the count to 1 + 6 = 7.
  cache.Answer(BoardKey{Board::country, score::Period::all, 0, "DE"}, 30, load);
  cache.Answer(BoardKey{Board::country, score::Period::all, 0, "US"}, 30, load);
  cache.Answer(BoardKey{Board::race}, 30, load);
  cache.Answer(BoardKey{Board::world, score::Period::day, 20000}, 30, load);
  cache.Answer(BoardKey{Board::world, score::Period::day, 20001}, 30, load);
  cache.Answer(BoardKey{Board::world, score::Period::week, 20001}, 30, load);
  EXPECT_EQ(loads, 7) << "each board, country and period has an answer of its own";
  // Changed takes no key: the world and DE boards both load again, 7 + 2 = 9.
  cache.Changed();
  cache.Answer(BoardKey{Board::world}, 30, load);
  cache.Answer(BoardKey{Board::country, score::Period::all, 0, "DE"}, 30, load);
  EXPECT_EQ(loads, 9);
}

TEST(ListCache, NeverKeepsRowsReadAcrossAChangeOrAFailure) {
  ListCache cache(std::chrono::hours(1));
  int loads = 0;
  // a post commits while the rows are read: they may miss it, so they answer only this request
  EXPECT_EQ(cache.Answer(BoardKey{Board::world}, 1,
                         [&] {
                           ++loads;
                           cache.Changed();
                           return Rows(kThree);
                         }),
            "Ana;Null;30\n");
  EXPECT_EQ(cache.Answer(BoardKey{Board::world}, 1,
                         [&] {
                           ++loads;
                           return Rows(std::vector<ListRow>{{"Dee", "Null", "40"}});
                         }),
            "Dee;Null;40\n");
  EXPECT_EQ(loads, 2);

  // A failed load gives nullopt and must not be held, or the next request would miss its three
  // rows.
  EXPECT_EQ(cache.Answer(BoardKey{Board::race}, 30, [] { return Rows(); }), std::nullopt);
  EXPECT_EQ(cache.Answer(BoardKey{Board::race}, 30, [] { return Rows(kThree); }), kThreeText);
}

TEST(ListCache, AnAnswerOlderThanItsAgeIsReadAgain) {
  ListCache cache(std::chrono::steady_clock::duration::zero());
  int loads = 0;
  const auto load = [&] {
    ++loads;
    return Rows(kThree);
  };
  cache.Answer(BoardKey{Board::world}, 30, load);
  cache.Answer(BoardKey{Board::world}, 30, load);
  EXPECT_EQ(loads, 2);
}

}  // namespace
