/*
 * Limits events per key in one table under a mutex, and turns a client's address into such a key.
 * AddressKey gives the addresses of one IPv6 /64 the same text, so Take counts them together.
 */
#include "RateLimit.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace score {

bool RateLimit::Take(const std::string& key, Clock::time_point now) {
  if (perWindow_ <= 0) return true;
  const std::lock_guard lock(mutex_);
  if (counts_.size() >= kMaxKeys && !counts_.contains(key)) {
    std::erase_if(counts_, [&](const auto& entry) { return now - entry.second.start >= window_; });
    if (counts_.size() >= kMaxKeys) counts_.clear();
  }
  Count& count = counts_[key];
  // A new entry has 0 events and a start that means nothing yet, so its window opens here; an
  // older entry starts again once its window has run out.
  if (count.events == 0 || now - count.start >= window_) count = {now, 0};
  if (count.events >= perWindow_) return false;
  ++count.events;
  return true;
}

std::string AddressKey(const std::string& address) {
  std::array<std::uint8_t, 16> bytes{};
  // Text that does not parse as IPv6, a plain IPv4 address included, is its own key.
  if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return address;
  constexpr std::array<std::uint8_t, 12> kMapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  if (std::equal(kMapped.begin(), kMapped.end(), bytes.begin())) {
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, bytes.data() + 12, text, sizeof text);
  }
  char text[40];
  std::snprintf(text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
  return text;
}

}  // namespace score
