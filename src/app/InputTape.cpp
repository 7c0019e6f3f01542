/*
 * Numbers frames around the moment the main page comes up, feeds a replay's events in as each
 * frame begins and writes the session's input out as each frame ends. BeginFrame fixes a frame's
 * number and EndFrame records under it, so the two must run in pairs. Until frame 0 is known,
 * recorded lines wait in memory under their launch frame.
 */
#include "app/InputTape.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Time.hpp"

InputTape::InputTape(platform::Engine& engine, std::function<bool()> mainPageUp)
    : engine_(engine), mainPageUp_(std::move(mainPageUp)) {
  engine_.AddSystem(this);
}

InputTape::~InputTape() {
  engine_.RemoveSystem(this);
  // a session that ended before the main page came up: its frames count back from the next one
  if (!mainPageAt_) mainPageAt_ = launchFrame_ + 1;
  for (const auto& [launch, text] : beforeMainPage_) Write(launch - *mainPageAt_, text);
  if (out_) out_->flush();
}

void InputTape::Play(ReplayFile file) {
  // A file starting at frame -3 has three loading frames; one starting at 0 or later has none.
  loadingFrames_ = file.firstFrame && *file.firstFrame < 0 ? -*file.firstFrame : 0;
  nextEvent_ = 0;
  replay_ = std::move(file);
}

void InputTape::Record(std::ostream& out) { out_ = &out; }

std::optional<std::int64_t> InputTape::NextFrame() const {
  if (mainPageAt_) return launchFrame_ + 1 - *mainPageAt_;
  if (mainPageUp_()) return 0;
  // before the main page: the replay's loading frames, counted from the launch
  const std::int64_t loading = launchFrame_ + 1 - loadingFrames_;
  // With three loading frames the first launch frame is -3 and the third -1. If the page is still
  // not up after those, the number is unknown and the replay waits.
  return loading < 0 ? std::optional(loading) : std::nullopt;
}

std::optional<std::int64_t> InputTape::frame() const {
  if (!mainPageAt_) return std::nullopt;
  return launchFrame_ - *mainPageAt_;
}

float InputTape::FrameSeconds(float otherwise) const {
  const std::optional<std::int64_t> next = NextFrame();
  if (!replay_ || !next) return otherwise;
  const auto& lengths = replay_->frameLengths;
  // The binary search needs the lengths sorted by frame.
  const auto it = std::lower_bound(lengths.begin(), lengths.end(), *next,
                                   [](const ReplayFile::FrameLength& l, std::int64_t f) { return l.frame < f; });
  return it != lengths.end() && it->frame == *next ? it->seconds : otherwise;
}

bool InputTape::finished() const {
  const std::optional<std::int64_t> now = frame();
  // Without a last frame in the file, the replay counts as finished once frame 0 has begun.
  return replay_ && now && (!replay_->lastFrame || *now >= *replay_->lastFrame);
}

void InputTape::BeginFrame() {
  // Taken before the counter moves on, since NextFrame looks one frame ahead.
  const std::optional<std::int64_t> number = NextFrame();
  ++launchFrame_;
  if (!mainPageAt_ && number == 0) {
    mainPageAt_ = launchFrame_;
    if (replay_ && loadingFrames_ != launchFrame_)
      platform::Log("replay: the main page came up after " + std::to_string(launchFrame_) +
                    " frames, in the recording after " + std::to_string(loadingFrames_));
    // With the page up at launch frame 3, lines held from launch frames 0 to 2 are written as -3
    // to -1.
    for (const auto& [launch, text] : beforeMainPage_) Write(launch - launchFrame_, text);
    beforeMainPage_.clear();
  }
  if (!replay_ || !number) return;
  const auto& events = replay_->events;
  for (; nextEvent_ < events.size() && events[nextEvent_].frame <= *number; ++nextEvent_) {
    const ReplayFile::Event& e = events[nextEvent_];
    // A page that comes up sooner than in the recording jumps the number to 0, so events left with
    // negative numbers are passed over, with one log line for them all.
    if (e.frame < *number) {
      if (!warned_) platform::Log("replay: events of the loading frames were left out");
      warned_ = true;
    } else if (e.tap) {
      platform::Input::Tap();
    } else {
      platform::Input::Apply(e.event);
    }
  }
}

void InputTape::EndFrame() {
  if (!out_) return;
  std::vector<std::string> lines{ReplayFile::LengthText(platform::Time::unscaledDeltaTime)};
  for (const platform::InputEvent& e : platform::Input::events) lines.push_back(ReplayFile::Text(e));
  for (std::string& text : lines)
    if (mainPageAt_)
      Write(launchFrame_ - *mainPageAt_, text);
    else
      beforeMainPage_.emplace_back(launchFrame_, std::move(text));
}

void InputTape::Write(std::int64_t frame, const std::string& text) {
  if (out_) *out_ << frame << ' ' << text << '\n';
}
