/*
 * Serves ranked lists as text, one full answer cached per board and country, with shorter ones cut
 * from it. `load` runs without the lock, so threads that miss together each load. Entries are
 * shared and not altered once stored, so a reader can go on using one after Changed has cleared
 * the map.
 */
#include "ListCache.hpp"

#include <algorithm>

namespace score {

std::optional<std::string> ListCache::Answer(Board board, const std::string& country, int limit, const Load& load) {
  const auto key = std::pair{board, country};
  const auto now = std::chrono::steady_clock::now();
  std::shared_ptr<const Entry> entry;
  std::uint64_t generation;
  {
    const std::lock_guard lock(mutex_);
    generation = generation_;
    if (const auto found = entries_.find(key); found != entries_.end()) entry = found->second;
  }
  if (!entry || now - entry->read >= maxAge_) {
    const auto rows = load();
    if (!rows) return std::nullopt;
    auto fresh = std::make_shared<Entry>(Entry{{}, {}, now});
    for (const ListRow& row : *rows) {
      fresh->text += row.name + ";" + row.avatar + ";" + row.value + "\n";
      fresh->lineEnds.push_back(fresh->text.size());
    }
    entry = std::move(fresh);
    // rows read while a change was committed may miss it: they answer this request only
    const std::lock_guard lock(mutex_);
    if (generation_ == generation) entries_[key] = entry;
  }
  // With line ends 10, 25 and 40, a limit of 2 returns the first 25 bytes and a limit of 9 all 40.
  const auto lines = static_cast<std::size_t>(std::clamp(limit, 0, static_cast<int>(entry->lineEnds.size())));
  return entry->text.substr(0, lines == 0 ? 0 : entry->lineEnds[lines - 1]);
}

void ListCache::Changed() {
  const std::lock_guard lock(mutex_);
  ++generation_;
  entries_.clear();
}

}  // namespace score
