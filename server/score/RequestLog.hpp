#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace score {

// The log lines of the requests, gathered in memory and written to stderr by a thread of its own
// a few times a second, so a busy server makes a few large writes instead of one per request.
// Everything added is written by the time the log is destroyed; while stderr takes nothing, a few
// MiB are kept and the lines beyond them counted.
class RequestLog {
 public:
  RequestLog();
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void Add(std::string_view line);

  // A field a client sent, made safe for a line: a space, '\\', control characters and bytes
  // beyond ASCII written as \xNN, so that a line is one line and its fields split at spaces; "-"
  // when empty.
  static std::string Field(std::string_view text);

 private:
  void Write();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  std::size_t dropped_ = 0;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace score
