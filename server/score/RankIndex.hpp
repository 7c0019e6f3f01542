#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BoardKey.hpp"

namespace score {

// Every board's players in rank order, in memory, from the rows of the store: a player's place is
// found in microseconds however many players are above. It holds what it was given: the store's
// rows are applied to it (Apply), and a row applied again or an older state applied after a newer
// one of the same row is the caller's to avoid. Not safe for threads: the caller locks.
class RankIndex {
 public:
  // A player's row of the store.
  struct PlayerRow {
    std::string idUser, country;
    std::int64_t score = 0, since = 0, win = 0, lose = 0, fail = 0;
  };
  // A row of a period's best.
  struct PeriodRow {
    Period period = Period::day;
    std::int64_t start = 0;
    std::string idUser, country;
    std::int64_t score = 0, since = 0;
  };
  // A place on a board (1 the first) and what the board ranks by (score, or wins on the race board).
  struct Place {
    std::int64_t rank = 0;
    std::int64_t value = 0;
    const std::string* idUser = nullptr;  // valid until the next Apply
  };

  // Sets the player's state to the row's. Rows applied before Build() only fill the players.
  void Apply(const PlayerRow& row);
  // Sets the player's best of the period to the row's; a row of an earlier period than the one the
  // player holds is left out, and a later one puts the earlier boards of its kind away.
  void Apply(const PeriodRow& row);
  // Sorts every board from the players applied so far; later rows keep them in order one by one.
  void Build();

  // The player's place on the board, then the places around it, `around` above and below, in
  // order; empty when the player is not on the board.
  std::vector<Place> Around(const BoardKey& key, const std::string& idUser, int around) const;
  // How many players are held.
  std::size_t players() const { return players_.size(); }

 private:
  // A player on a board: what it ranks by (higher first), then `b` (lower first), then the id.
  struct Entry {
    std::int64_t b;
    std::int32_t a;
    std::uint32_t player;
  };
  // A player's state on one kind of board; `start` -1 when not on it.
  struct Slot {
    std::int64_t b = 0;
    std::int32_t a = 0;
    std::int32_t start = -1;
    std::uint16_t country = 0;  // 0 "Null", else 1 + 26 * first letter + second
  };
  struct Player {
    const std::string* idUser;
    Slot all, race, day, week;
  };
  // The boards are kept apart by board, period, first day and country code.
  struct Key {
    Board board;
    Period period;
    std::int64_t start;
    std::uint16_t country;
    auto operator<=>(const Key&) const = default;
  };
  // Entries in order, in blocks of at most kBlock: an entry is placed and counted by a search of
  // the blocks' last entries, then of its block.
  class Ordered {
   public:
    static constexpr std::size_t kBlock = 1024;
    // `before` is the index's order of entries.
    template <typename Less>
    void Insert(const Entry& entry, const Less& before);
    template <typename Less>
    void Erase(const Entry& entry, const Less& before);
    // How many entries come before `entry`, which is held.
    template <typename Less>
    std::size_t Count(const Entry& entry, const Less& before) const;
    const Entry& At(std::size_t index) const;
    std::size_t size() const { return size_; }
    // Takes `sorted` as it is.
    void Assign(const std::vector<Entry>& sorted);

   private:
    template <typename Less>
    std::size_t BlockOf(const Entry& entry, const Less& before) const;

    std::vector<std::vector<Entry>> blocks_;
    std::size_t size_ = 0;
  };

  static std::uint16_t CountryCode(const std::string& country);
  bool Before(const Entry& x, const Entry& y) const;
  std::uint32_t PlayerOf(const std::string& idUser);
  // The boards the slot of `period` (all time, or race) puts a player on.
  std::vector<Key> KeysOf(const Slot& slot, Period period, bool race) const;
  void Move(std::uint32_t player, Slot& slot, const Slot& now, Period period, bool race);

  std::unordered_map<std::string, std::uint32_t> byId_;
  std::vector<Player> players_;
  std::map<Key, Ordered> boards_;
  std::int64_t newestDay_ = -1, newestWeek_ = -1;  // the latest period of each kind held
  bool built_ = false;
};

}  // namespace score
