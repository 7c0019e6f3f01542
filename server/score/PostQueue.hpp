#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace score {

struct ScorePost;

// Group commit of posts: while `writers` batches are being written, the posts that arrive wait for
// the next batch, which one of them writes for all. A busy store thus takes many posts in one
// transaction, and no post waits behind more than the batches in hand.
class PostQueue {
 public:
  struct Job {
    const ScorePost& post;
    std::int64_t now;
  };
  // Writes a batch, in arrival order; whether each job was stored.
  using Write = std::function<std::vector<bool>(const std::vector<const Job*>& batch)>;

  PostQueue(int writers, Write write) : writers_(writers), write_(std::move(write)) {}

  // Whether `post` was stored; returns once its batch is written.
  bool Post(const ScorePost& post, std::int64_t now);

 private:
  struct Waiting {
    Job job;
    std::condition_variable wake;
    bool done = false;
    bool stored = false;
  };

  const int writers_;
  const Write write_;
  std::mutex mutex_;
  std::vector<Waiting*> queued_;
  int writing_ = 0;  // batches being written
};

}  // namespace score
