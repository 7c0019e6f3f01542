/*
 * Moves log lines from the callers of Add to stderr by way of one shared string. Add appends under
 * the mutex and returns; the thread in Write swaps the string out and writes it with the mutex
 * released, so slow output does not hold up Add. The destructor sets stopping_ and joins the
 * thread after its last batch.
 */
#include "RequestLog.hpp"

#include <chrono>
#include <cstdio>
#include <utility>

namespace score {
namespace {
// Lines wait this long at most before they are written, unless this much is pending.
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr std::size_t kBatch = 64 * 1024;
// Beyond this, while stderr takes nothing, lines are counted instead of kept.
constexpr std::size_t kMaxPending = 4 * 1024 * 1024;
}  // namespace

RequestLog::RequestLog() : writer_([this] { Write(); }) {}

RequestLog::~RequestLog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

std::string RequestLog::Field(std::string_view text) {
  if (text.empty()) return "-";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      // A space (0x20) becomes \x20: the high four bits pick the first digit, the low four the
      // second.
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

void RequestLog::Add(std::string_view line) {
  bool full;
  {
    const std::lock_guard lock(mutex_);
    if (pending_.size() + line.size() < kMaxPending)
      pending_.append(line).push_back('\n');
    else
      ++dropped_;
    full = pending_.size() >= kBatch;
  }
  if (full) wake_.notify_one();
}

void RequestLog::Write() {
  std::string batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, kInterval, [this] { return stopping_ || pending_.size() >= kBatch; });
    // batch is empty here, so the swap empties pending_ and hands it the buffer cleared last
    // round.
    batch.swap(pending_);
    if (dropped_ > 0) batch += std::to_string(std::exchange(dropped_, 0)) + " request lines dropped\n";
    // Read under the same lock as the swap, so the last round holds every line added before
    // stopping_ was set.
    const bool last = stopping_;
    lock.unlock();
    if (!batch.empty()) {
      std::fwrite(batch.data(), 1, batch.size(), stderr);
      std::fflush(stderr);
      batch.clear();
    }
    if (last) return;
    lock.lock();
  }
}

}  // namespace score
