#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace score {

// At most `perWindow` events of each key in each window (a minute, an hour) of its own, which starts
// with the key's first event. Keys are kept while their window runs; when more than kMaxKeys run at
// once (addresses beyond counting), all counts start again rather than grow without end.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxKeys = 200000;

  // `perWindow` 0: no limit.
  RateLimit(int perWindow, Clock::duration window) : perWindow_(perWindow), window_(window) {}

  // Counts an event of `key` and whether it is within the limit; an event past it is not counted.
  bool Take(const std::string& key, Clock::time_point now);
  bool limited() const { return perWindow_ > 0; }

 private:
  struct Count {
    Clock::time_point start;
    int events = 0;
  };

  const int perWindow_;
  const Clock::duration window_;
  std::mutex mutex_;
  std::unordered_map<std::string, Count> counts_;
};

// The key of a client's address: an IPv4 address as it is (also one written as IPv6 "::ffff:a.b.c.d"),
// an IPv6 address by its /64, the block one subscriber holds.
std::string AddressKey(const std::string& address);

}  // namespace score
