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

std::string ListCache::Cut(const Entry& entry, int limit) {
  const auto lines = static_cast<std::size_t>(std::clamp(limit, 0, static_cast<int>(entry.lineEnds.size())));
  return entry.text.substr(0, lines == 0 ? 0 : entry.lineEnds[lines - 1]);
}

std::optional<std::string> ListCache::Cached(const BoardKey& key, int limit) {
  std::uint64_t generation;
  const auto entry = Find(key, generation);
  if (!entry) return std::nullopt;
  return Cut(*entry, limit);
}

std::optional<std::string> ListCache::Answer(const BoardKey& key, int limit, const Load& load) {
  std::uint64_t generation;
  std::shared_ptr<const Entry> entry = Find(key, generation);
  if (!entry) {
    const auto now = std::chrono::steady_clock::now();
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
  return Cut(*entry, limit);
}

void ListCache::Changed() {
  const std::lock_guard lock(mutex_);
  ++generation_;
  entries_.clear();
}

}  // namespace score
