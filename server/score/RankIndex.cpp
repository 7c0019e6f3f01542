/*
 * Keeps the players of the boards in rank order, so that a place and its neighbours are found
 * without sorting. Rows enter through Apply, which updates the player's slot; before Build only
 * the slots change, and Build then sorts the boards in one go. After that Move keeps boards and
 * slots in step by erasing the old entry and inserting the new one. Around reads a slot, counts
 * the entries before it and lists the places nearby. A board is a list of sorted blocks, so a
 * change shifts the entries of one block rather than of the whole board.
 */
#include "RankIndex.hpp"

#include <algorithm>
#include <limits>

namespace score {

// Binary search over the blocks by their last entries, so no block may be empty. An entry beyond
// them all belongs to the last block. The list itself must not be empty either, or the index would
// wrap below zero.
template <typename Less>
std::size_t RankIndex::Ordered::BlockOf(const Entry& entry, const Less& before) const {
  // the first block whose last entry does not come before `entry`
  const auto found =
      std::partition_point(blocks_.begin(), blocks_.end(),
                           [&](const std::vector<Entry>& block) { return before(block.back(), entry); });
  return found == blocks_.end() ? blocks_.size() - 1 : static_cast<std::size_t>(found - blocks_.begin());
}

template <typename Less>
void RankIndex::Ordered::Insert(const Entry& entry, const Less& before) {
  ++size_;
  if (blocks_.empty()) {
    blocks_.push_back({entry});
    return;
  }
  const std::size_t index = BlockOf(entry, before);
  std::vector<Entry>& block = blocks_[index];
  // The entry must not be in the list yet: nothing here looks for a duplicate, and Move erases the
  // old one first.
  block.insert(std::lower_bound(block.begin(), block.end(), entry, before), entry);
  if (block.size() < kBlock) return;
  // A full block is split, its upper half becoming the next block. The order across blocks holds,
  // and both halves have room to grow.
  std::vector<Entry> upper(block.begin() + kBlock / 2, block.end());
  block.resize(kBlock / 2);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
}

// Finds the entry by its order, so it needs the same values it was inserted with. An entry that is
// not there changes nothing.
template <typename Less>
void RankIndex::Ordered::Erase(const Entry& entry, const Less& before) {
  if (blocks_.empty()) return;
  const std::size_t index = BlockOf(entry, before);
  std::vector<Entry>& block = blocks_[index];
  const auto found = std::lower_bound(block.begin(), block.end(), entry, before);
  // lower_bound gives the first entry not before this one, which may be another player's.
  if (found == block.end() || found->player != entry.player) return;
  block.erase(found);
  --size_;
  // An emptied block has to go, because BlockOf reads the last entry of the blocks it probes.
  if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The number of entries that come before this one, which is its index from 0. The list must hold
// at least one entry.
template <typename Less>
std::size_t RankIndex::Ordered::Count(const Entry& entry, const Less& before) const {
  const std::size_t index = BlockOf(entry, before);
  std::size_t count = 0;
  for (std::size_t i = 0; i < index; ++i) count += blocks_[i].size();
  const std::vector<Entry>& block = blocks_[index];
  return count + static_cast<std::size_t>(std::lower_bound(block.begin(), block.end(), entry, before) -
                                          block.begin());
}

// The index must be below size(). With blocks of 3 and 4 entries, index 5 skips the first block
// and gives entry 2 of the second.
const RankIndex::Entry& RankIndex::Ordered::At(std::size_t index) const {
  std::size_t block = 0;
  while (index >= blocks_[block].size()) index -= blocks_[block++].size();
  return blocks_[block][index];
}

void RankIndex::Ordered::Assign(const std::vector<Entry>& sorted) {
  blocks_.clear();
  // Blocks start half full, so the first inserts after a build do not split them at once.
  for (std::size_t from = 0; from < sorted.size(); from += kBlock / 2) {
    const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(from);
    blocks_.emplace_back(first,
                         first + static_cast<std::ptrdiff_t>(std::min(kBlock / 2, sorted.size() - from)));
  }
  size_ = sorted.size();
}

// Expects two capital letters: "AA" gives 1, "AB" 2 and "ZZ" 676. The 0 is left for a country of
// any other length.
std::uint16_t RankIndex::CountryCode(const std::string& country) {
  if (country.size() != 2) return 0;
  return static_cast<std::uint16_t>(1 + 26 * (country[0] - 'A') + (country[1] - 'A'));
}

// The larger a comes first, then the smaller b, then the smaller id. The id makes the order total,
// so that lower_bound finds one exact position for a player.
bool RankIndex::Before(const Entry& x, const Entry& y) const {
  if (x.a != y.a) return x.a > y.a;
  if (x.b != y.b) return x.b < y.b;
  return *players_[x.player].idUser < *players_[y.player].idUser;
}

// The number of a player is the index in players_, handed out at first sight. Entries hold that
// number, so players must not be reordered or removed while boards refer to them.
std::uint32_t RankIndex::PlayerOf(const std::string& idUser) {
  const auto [found, added] = byId_.try_emplace(idUser, static_cast<std::uint32_t>(players_.size()));
  if (added) players_.push_back({&found->first, {}, {}, {}, {}});
  return found->second;
}

// The boards a slot belongs to: none when its start is negative, one for a race, else the world
// board and that of its country.
std::vector<RankIndex::Key> RankIndex::KeysOf(const Slot& slot, Period period, bool race) const {
  if (slot.start < 0) return {};
  if (race) return {{Board::race, Period::all, 0, 0}};
  return {{Board::world, period, slot.start, 0}, {Board::country, period, slot.start, slot.country}};
}

void RankIndex::Move(std::uint32_t player, Slot& slot, const Slot& now, Period period, bool race) {
  const auto before = [this](const Entry& x, const Entry& y) { return Before(x, y); };
  // Must run while the slot still holds its old values, as they are what locates the old entry. A
  // board already dropped with its day or week is skipped.
  if (built_)
    for (const Key& key : KeysOf(slot, period, race))
      if (const auto board = boards_.find(key); board != boards_.end())
        board->second.Erase({slot.b, slot.a, player}, before);
  slot = now;
  if (built_)
    for (const Key& key : KeysOf(slot, period, race)) boards_[key].Insert({slot.b, slot.a, player}, before);
}

void RankIndex::Apply(const PlayerRow& row) {
  const std::uint32_t player = PlayerOf(row.idUser);
  // a stored count never passes 2^31 - 1
  const auto count = [](std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
  };
  Move(player, players_[player].all, {row.since, count(row.score), 0, CountryCode(row.country)}, Period::all,
       false);
  // Without a win, loss or fail the start is -1, for which KeysOf names no board, so the player is
  // left out of the race.
  const bool raced = row.win + row.lose + row.fail > 0;
  Move(player, players_[player].race, {row.lose, count(row.win), raced ? 0 : -1, 0}, Period::all, true);
}

void RankIndex::Apply(const PeriodRow& row) {
  std::int64_t& newest = row.period == Period::day ? newestDay_ : newestWeek_;
  // Only the newest day and week are kept. A row of an older one is ignored, and a newer one first
  // drops the boards of the period it replaces.
  if (row.start < newest) return;
  if (row.start > newest) {
    newest = row.start;
    std::erase_if(boards_, [&](const auto& board) {
      return board.first.period == row.period && board.first.start < newest;
    });
  }
  const std::uint32_t player = PlayerOf(row.idUser);
  Slot& slot = row.period == Period::day ? players_[player].day : players_[player].week;
  const Slot now{row.since,
                 static_cast<std::int32_t>(
                     std::clamp<std::int64_t>(row.score, 0, std::numeric_limits<std::int32_t>::max())),
                 static_cast<std::int32_t>(row.start), CountryCode(row.country)};
  Move(player, slot, now, row.period, false);
}

void RankIndex::Build() {
  std::map<Key, std::vector<Entry>> entries;
  for (std::uint32_t player = 0; player < players_.size(); ++player) {
    const Player& p = players_[player];
    const auto add = [&](const Slot& slot, Period period, bool race) {
      for (const Key& key : KeysOf(slot, period, race)) entries[key].push_back({slot.b, slot.a, player});
    };
    add(p.all, Period::all, false);
    add(p.race, Period::all, true);
    // A slot may still hold an earlier day or week if no newer row came for the player; such a
    // slot gets no board.
    if (p.day.start == newestDay_) add(p.day, Period::day, false);
    if (p.week.start == newestWeek_) add(p.week, Period::week, false);
  }
  const auto before = [this](const Entry& x, const Entry& y) { return Before(x, y); };
  boards_.clear();
  for (auto& [key, list] : entries) {
    std::sort(list.begin(), list.end(), before);
    boards_[key].Assign(list);
  }
  built_ = true;
}

// The first place returned is the player's own, and the window that follows contains it again. The
// result is empty when the player is unknown or not on the board asked for.
std::vector<RankIndex::Place> RankIndex::Around(const BoardKey& key, const std::string& idUser,
                                                int around) const {
  const auto found = byId_.find(idUser);
  if (found == byId_.end()) return {};
  const Player& player = players_[found->second];
  const Slot& slot = key.board == Board::race     ? player.race
                     : key.period == Period::day  ? player.day
                     : key.period == Period::week ? player.week
                                                  : player.all;
  const std::uint16_t country = key.board == Board::country ? CountryCode(key.country) : 0;
  const std::int64_t start = key.period == Period::all ? 0 : key.start;
  if (slot.start < 0 || slot.start != start || (key.board == Board::country && slot.country != country))
    return {};
  const auto board =
      boards_.find({key.board, key.board == Board::race ? Period::all : key.period, start, country});
  if (board == boards_.end()) return {};
  const auto before = [this](const Entry& x, const Entry& y) { return Before(x, y); };
  const Entry mine{slot.b, slot.a, found->second};
  const std::size_t index = board->second.Count(mine, before);
  // The smaller of the two is subtracted, so the unsigned index cannot wrap. With 10 entries,
  // index 2 and around 3, from is 0 and to is 6: places 1 to 6, the player at place 3.
  const std::size_t from = index - std::min<std::size_t>(index, static_cast<std::size_t>(around));
  const std::size_t to = std::min(board->second.size(), index + static_cast<std::size_t>(around) + 1);
  std::vector<Place> places{{static_cast<std::int64_t>(index) + 1, slot.a, player.idUser}};
  for (std::size_t i = from; i < to; ++i) {
    const Entry& entry = board->second.At(i);
    places.push_back({static_cast<std::int64_t>(i) + 1, entry.a, players_[entry.player].idUser});
  }
  return places;
}

}  // namespace score
