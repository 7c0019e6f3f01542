#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ScoreStore.hpp"

namespace score {

// The answers of the lists kept in memory, each for `maxAge` at most. A change committed
// through this server (Changed()) drops them at once; a change the server does not see (another
// server on the same store, an operator's edit) shows within `maxAge`.
class ListCache {
 public:
  // The rows of a board in rank order, as many as the longest answer; empty when the store failed.
  using Load = std::function<std::optional<std::vector<ListRow>>()>;

  explicit ListCache(std::chrono::steady_clock::duration maxAge) : maxAge_(maxAge) {}

  // The answer of a board cut to its first `limit` lines, from memory or else from `load`; empty
  // when `load` failed. A `marked` answer ends each line with ";1" when its number is verified, else ";0".
  std::optional<std::string> Answer(const BoardKey& key, int limit, const Load& load, bool marked = false);
  // The same answer when it is in memory and fresh; nothing otherwise (the store is not asked).
  std::optional<std::string> Cached(const BoardKey& key, int limit, bool marked = false);
  // Drops every answer; call after a change to the players' table has been committed.
  void Changed();

 private:
  struct Text {
    std::string text;                   // the whole answer, one line per row
    std::vector<std::size_t> lineEnds;  // the size of the answer of 1, 2, … lines
  };
  struct Entry {
    Text plain, marked;
    std::chrono::steady_clock::time_point read;
  };

  // The fresh entry of `key`, or null; the generation it was read at in `generation`.
  std::shared_ptr<const Entry> Find(const BoardKey& key, std::uint64_t& generation);
  static std::string Cut(const Text& answer, int limit);

  const std::chrono::steady_clock::duration maxAge_;
  std::mutex mutex_;
  std::uint64_t generation_ = 0;  // counts the changes committed
  // answers read since the last change
  std::map<BoardKey, std::shared_ptr<const Entry>> entries_;
};

}  // namespace score
