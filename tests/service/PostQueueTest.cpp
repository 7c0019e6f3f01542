#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "PostQueue.hpp"
#include "ScoreStore.hpp"

namespace {

using score::PostQueue;
using score::ScorePost;

// Posts from many threads at once, through one writer and through several: each is written
// exactly once, in its thread's order, and each poster learns whether its own post was stored,
// whichever thread wrote its batch.
TEST(PostQueue, WritesEveryPostOnceAndAnswersEachPosterItsOwnResult) {
  constexpr int kThreads = 8;
  constexpr int kPosts = 200;
  for (const int writers : {1, 3}) {
    std::mutex written;
    std::vector<std::vector<std::int64_t>> order(kThreads);
    PostQueue queue(writers, [&](const std::vector<const PostQueue::Job*>& batch) {
      const std::lock_guard lock(written);
      std::vector<bool> stored;
      for (const PostQueue::Job* job : batch) {
        order[static_cast<std::size_t>(job->post.win)].push_back(job->now);
        stored.push_back(job->now % 7 != 3);  // the store refuses some
      }
      return stored;
    });
    std::vector<std::thread> posters;
    std::vector<std::vector<bool>> answers(kThreads);
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&, t] {
        for (int i = 0; i < kPosts; ++i) {
          const ScorePost post{"dev", "Ana", "Null", "US", 1, t, 0, 0};
          answers[static_cast<std::size_t>(t)].push_back(queue.Post(post, i));
        }
      });
    for (std::thread& poster : posters) poster.join();
    for (std::size_t t = 0; t < kThreads; ++t) {
      ASSERT_EQ(order[t].size(), static_cast<std::size_t>(kPosts)) << writers << " writers";
      for (std::size_t i = 0; i < kPosts; ++i) {
        EXPECT_EQ(order[t][i], static_cast<std::int64_t>(i)) << writers << " writers";
        EXPECT_EQ(answers[t][i], i % 7 != 3) << writers << " writers, thread " << t << " post " << i;
      }
    }
  }
}

}  // namespace
