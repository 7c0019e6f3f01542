#include "PostQueue.hpp"

namespace score {

bool PostQueue::Post(const ScorePost& post, std::int64_t now) {
  Waiting mine{{post, now}};
  std::unique_lock lock(mutex_);
  queued_.push_back(&mine);
  while (!mine.done) {
    if (writing_ == writers_) {
      mine.wake.wait(lock);
      continue;
    }
    // A writer is free: this thread writes everything queued, its own post among it.
    ++writing_;
    std::vector<Waiting*> batch;
    batch.swap(queued_);
    lock.unlock();
    std::vector<const Job*> jobs;
    jobs.reserve(batch.size());
    for (const Waiting* waiting : batch) jobs.push_back(&waiting->job);
    const std::vector<bool> stored = write_(jobs);
    lock.lock();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      batch[i]->stored = i < stored.size() && stored[i];
      batch[i]->done = true;
      batch[i]->wake.notify_one();
    }
    --writing_;
    // the posts that came meanwhile: one of them writes the next batch
    if (!queued_.empty()) queued_.front()->wake.notify_one();
  }
  return mine.stored;
}

}  // namespace score
