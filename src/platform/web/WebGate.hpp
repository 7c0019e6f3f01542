#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/web/WebRequest.hpp"

namespace platform {

// An answer as it reaches the game; a recording keeps exactly this.
struct WebAnswer {
  int status = 0;     // the HTTP status, 0 when none arrived
  std::string error;  // empty on success
  std::string text;   // the body as received
  bool operator==(const WebAnswer&) const = default;
};

// Decides the frame at which each web answer reaches the game, so that what a run does depends on
// its answers and never on when the network gave them. Answers reach the game only as a frame
// begins. Requests are numbered from 0 in the order they are made. While no gate exists (the
// requests' own tests), an answer is there as soon as the worker has it.
//   arrival:    at the first frame that begins after it arrived (a window);
//   fixedDelay: kDelayFrames after the frame of its request, waited for when it is late; a request
//               that fails, by its own timeout at the latest, is delivered as failed (headless);
//   played:     nothing is sent; a recording's answers are given through Deliver.
class WebGate : public EngineSystem {
 public:
  enum class Mode { arrival, fixedDelay, played };
  static constexpr std::int64_t kDelayFrames = 6;

  WebGate(Engine& engine, Mode mode);
  ~WebGate() override;
  WebGate(const WebGate&) = delete;
  WebGate& operator=(const WebGate&) = delete;

  // The gate the requests made now go through, if any.
  static WebGate* Current();
  Mode mode() const { return mode_; }

  // played: the numbers of the requests the recording answers; any other request fails kDelayFrames
  // after its frame.
  void Expect(std::set<std::size_t> numbers);
  // played: gives request `number` its answer now, before this frame's updates run; an answer to a
  // request not made yet is delivered as the first frame after it begins.
  void Deliver(std::size_t number, WebAnswer answer);
  // Told of every answer as it reaches the game, with its request's number.
  std::function<void(std::size_t number, const WebAnswer& answer)> onDeliver;

  void BeginFrame() override;

  // A request made now is numbered and held until its frame. False when it is not to be sent.
  bool Admit(const std::shared_ptr<detail::WebState>& state);

 private:
  struct Pending {
    std::size_t number = 0;
    std::int64_t frame = 0;  // of the request
    std::shared_ptr<detail::WebState> state;
  };
  // Makes the answer the game's; `given` replaces what the worker has (played).
  void Release(const Pending& pending, const WebAnswer* given);

  Engine& engine_;
  Mode mode_;
  std::int64_t frame_ = 0;  // frames begun
  std::size_t made_ = 0;
  std::vector<Pending> pending_;
  std::map<std::size_t, WebAnswer> early_;
  std::set<std::size_t> expected_;
};

}  // namespace platform
