/*
 * Holds web answers back until a frame at which the game may see them. WebRequest::Start passes
 * each request to Admit, which numbers and queues it; BeginFrame goes through the queue and
 * releases what its mode allows. In played mode Deliver supplies the answers, and those that come
 * before their request wait in early_.
 */
#include "platform/web/WebGate.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/web/Picture.hpp"
#include "platform/web/WebState.hpp"

namespace platform {

namespace {

WebGate* current = nullptr;

}  // namespace

WebGate::WebGate(Engine& engine, Mode mode) : engine_(engine), mode_(mode) {
  engine_.AddSystem(this);
  current = this;
}

WebGate::~WebGate() {
  engine_.RemoveSystem(this);
  // A gate made later may have taken the place, and must keep it.
  if (current == this) current = nullptr;
}

WebGate* WebGate::Current() { return current; }

void WebGate::Expect(std::set<std::size_t> numbers) { expected_ = std::move(numbers); }

bool WebGate::Admit(const std::shared_ptr<detail::WebState>& state) {
  // Makes WebRequest::isDone follow delivered instead of the worker's done.
  state->gated = true;
  pending_.push_back({made_++, frame_, state});
  return mode_ != Mode::played;
}

void WebGate::Deliver(std::size_t number, WebAnswer answer) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [number](const Pending& p) { return p.number == number; });
  if (it == pending_.end()) {
    early_.insert_or_assign(number, std::move(answer));
    return;
  }
  // Copied out first, as erase invalidates the iterator.
  const Pending pending = *it;
  pending_.erase(it);
  Release(pending, &answer);
}

void WebGate::BeginFrame() {
  ++frame_;
  std::vector<Pending> waiting;
  for (Pending& p : pending_) {
    // An abandoned request leaves the queue without a call to onDeliver, but its number stays
    // used.
    if (p.state->abandoned.load(std::memory_order_relaxed)) continue;
    // A request made in frame 10 is due in frame 16.
    const bool due = frame_ >= p.frame + kDelayFrames;
    if (mode_ == Mode::played) {
      if (const auto given = early_.find(p.number); given != early_.end()) {
        Release(p, &given->second);
        early_.erase(given);
      } else if (due && !expected_.contains(p.number)) {
        const WebAnswer missing{.error = "no answer in the replay"};
        Release(p, &missing);
      } else {
        waiting.push_back(std::move(p));
      }
      continue;
    }
    if (mode_ == Mode::fixedDelay && due) {
      // the worker finishes every request it was given, by its timeout at the latest
      while (!p.state->done.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The acquire load comes before Release reads the fields, so that what the worker wrote is
    // visible here.
    const bool arrived = p.state->done.load(std::memory_order_acquire);
    if (arrived && (mode_ == Mode::arrival || due))
      Release(p, nullptr);
    else
      waiting.push_back(std::move(p));
  }
  pending_ = std::move(waiting);
}

void WebGate::Release(const Pending& pending, const WebAnswer* given) {
  detail::WebState& s = *pending.state;
  if (given) {
    s.status = given->status;
    s.error = given->error;
    s.text = given->text;
    // A played request had no worker to decode its picture, so that happens here, from the
    // recorded bytes.
    s.texture = s.picture && s.error.empty() ? DecodePicture(s.text, s.options.maxPictureSide) : nullptr;
  }
  s.delivered = true;
  if (onDeliver) onDeliver(pending.number, WebAnswer{.status = s.status, .error = s.error, .text = s.text});
}

}  // namespace platform
