#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.hpp"

// A score server on a free loopback port that records every form it is sent (fields in
// order) and answers with `answer`; `hold` keeps answers back until Release().
class ScoreServerDouble {
 public:
  ScoreServerDouble() {
    const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      forms_.push_back({req.path, req.body});
      released_.wait(lock, [this] { return !hold; });
      res.set_content(answer(req.path), "text/plain");
    };
    for (const char* path : {"/PostScoreTL.php", "/GetScoreTL.php", "/GetScoreCountryTL.php",
                             "/GetDataMultiplayerTL.php", "/geo/maps/api/geocode/xml"}) {
      server_.Post(path, handle);
      server_.Get(path, handle);
    }
    server_.set_keep_alive_max_count(1);  // no connection kept open to hold the stop back
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // a stop before the server runs would be lost, and the join would wait for ever
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScoreServerDouble() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  struct Form {
    std::string path, body;
  };
  std::vector<Form> forms() {
    const std::lock_guard lock(mutex_);
    return forms_;
  }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      hold = false;
    }
    released_.notify_all();
  }

  std::function<std::string(const std::string& path)> answer = [](const std::string&) { return "Done"; };
  bool hold = false;  // set before the requests it should hold

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<Form> forms_;
};

// Runs frames until `done` holds, with a bound in real time so a broken request fails the test.
inline bool FramesUntil(platform::Engine& engine, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.RunFrames(1, 1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
