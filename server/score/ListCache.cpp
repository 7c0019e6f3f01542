/*
 * Serves board answers as text from memory, built once at full length and cut to the lines asked
 * for. Find hands out an entry with the generation it saw; Answer loads with the mutex free and
 * stores the result only if Changed has not raised that generation meanwhile.
 */
#include "ListCache.hpp"

#include <algorithm>

namespace score {

std::shared_ptr<const ListCache::Entry> ListCache::Find(const BoardKey& key, std::uint64_t& generation) {
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard lock(mutex_);
  generation = generation_;
  const auto found = entries_.find(key);
  if (found == entries_.end() || now - found->second->read >= maxAge_) return nullptr;
  return found->second;
}

// With line ends 10, 22 and 30, limit 2 returns the first 22 bytes, limit 9 all 30, and limit 0 or
// less nothing.
std::string ListCache::Cut(const Text& answer, int limit) {
  const auto lines = static_cast<std::size_t>(std::clamp(limit, 0, static_cast<int>(answer.lineEnds.size())));
  return answer.text.substr(0, lines == 0 ? 0 : answer.lineEnds[lines - 1]);
}

std::optional<std::string> ListCache::Cached(const BoardKey& key, int limit, bool marked) {
  std::uint64_t generation;
  const auto entry = Find(key, generation);
  if (!entry) return std::nullopt;
  return Cut(marked ? entry->marked : entry->plain, limit);
}

std::optional<std::string> ListCache::Answer(const BoardKey& key, int limit, const Load& load, bool marked) {
  std::uint64_t generation;
  std::shared_ptr<const Entry> entry = Find(key, generation);
  if (!entry) {
    // Taken before the load, so the age never looks younger than the rows are.
    const auto now = std::chrono::steady_clock::now();
    const auto rows = load();
    if (!rows) return std::nullopt;
    auto fresh = std::make_shared<Entry>(Entry{{}, {}, now});
    for (const ListRow& row : *rows) {
      const std::string line = row.name + ";" + row.avatar + ";" + row.value;
      fresh->plain.text += line + "\n";
      fresh->plain.lineEnds.push_back(fresh->plain.text.size());
      fresh->marked.text += line + (row.verified ? ";1\n" : ";0\n");
      fresh->marked.lineEnds.push_back(fresh->marked.text.size());
    }
    entry = std::move(fresh);
    // rows read while a change was committed may miss it: they answer this request only
    const std::lock_guard lock(mutex_);
    if (generation_ == generation) entries_[key] = entry;
  }
  return Cut(marked ? entry->marked : entry->plain, limit);
}

void ListCache::Changed() {
  const std::lock_guard lock(mutex_);
  // Clearing alone would not do: a load under way could put its old rows back.
  ++generation_;
  entries_.clear();
}

}  // namespace score
