#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Sprite.hpp"
#include "platform/web/WebRequest.hpp"

namespace platform::detail {

// Shared by a WebRequest, the worker and the gate. The request fields are fixed before submission;
// the answer fields are written by the worker before `done` is released and only read after it is
// acquired. A gated request's answer counts only once the gate has delivered it, on the main thread.
struct WebState {
  std::string url;
  std::string body;
  bool post = false;
  bool picture = false;
  std::size_t cap = 0;
  WebOptions options;

  std::atomic<bool> abandoned{false};
  std::atomic<bool> done{false};

  std::string error;
  std::string text;
  int status = 0;
  std::shared_ptr<Sprite> texture;

  // main thread only
  bool gated = false;
  bool delivered = false;

  void Finish(std::string failure) {
    error = std::move(failure);
    done.store(true, std::memory_order_release);
  }
};

}  // namespace platform::detail
