/*
 * Feeds a replay's events and web answers into the game frame by frame and writes out what each
 * frame took in. BeginFrame fixes the frame's number, delivers the answers due and lets PlayDue
 * hand over the events; EndFrame turns the frame's length, events and answers into lines. Both
 * sides share one count, launchFrame_, which becomes a replay number once mainPageAt_ is known;
 * until then recorded lines wait in beforeMainPage_. A press that finds no control ready holds
 * back the events after it, while answers keep coming.
 */
#include "app/InputTape.hpp"

#include <algorithm>
#include <set>

#include "core/Modules.hpp"
#include "platform/Application.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace {

// How far a dialog must have faded in before a press is made on it.
constexpr float shownAlpha = 0.95f;

template <class Visit>
void Walk(platform::GameObject& object, const Visit& visit) {
  // An inactive or destroyed object keeps its whole subtree from the visit.
  if (!object.activeInHierarchy() || object.destroyed()) return;
  visit(object);
  for (std::size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), visit);
}

// Multiplies the enabled canvas groups from the object up to its root, so two nested groups at
// 0.97 give about 0.94 and still fall short of shownAlpha.
float Alpha(const platform::GameObject& object) {
  float alpha = 1;
  for (const platform::GameObject* o = &object; o; o = o->parent())
    if (const auto* group = o->GetComponent<platform::CanvasGroup>(); group && group->enabled())
      alpha *= group->alpha;
  return alpha;
}

// Whether `object` is named `path`'s last name and its parents, upwards, the names before it.
bool Named(const platform::GameObject& object, std::string_view path) {
  const platform::GameObject* o = &object;
  for (;;) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Running out of parents before names is a mismatch: "Row/Value" fails on a root object named
    // Value.
    if (!o || o->name != name) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    o = o->parent();
  }
}

// The screen point at the centre of a control named `name` (or a path of names
// "Row/Value") that a touch there would press now, shown in full and inside the
// screen.
std::optional<platform::Vector2> PressPoint(platform::Engine& engine, const std::string& name) {
  platform::EventSystem* events = nullptr;
  std::vector<platform::GameObject*> named;
  for (platform::GameObject* root : engine.roots())
    Walk(*root, [&](platform::GameObject& o) {
      if (!events) events = o.GetComponent<platform::EventSystem>();
      if (Named(o, name)) named.push_back(&o);
    });
  if (!events) return std::nullopt;
  const auto width = static_cast<float>(platform::Input::screenWidth);
  const auto height = static_cast<float>(platform::Input::screenHeight);
  for (platform::GameObject* o : named) {
    platform::Selectable* control = o->GetComponent<platform::Selectable>();
    platform::UiPlacement placement;
    if (!control ||
        !platform::PlaceOnScreen(*o, platform::Input::screenWidth, platform::Input::screenHeight, placement))
      continue;
    const platform::Vector2 centre = placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f);
    if (centre.x < 0 || centre.y < 0 || centre.x > width || centre.y > height) continue;
    // The touch must land on this very control. When something else answers at its centre, the
    // next object of the same name gets its turn.
    if (Alpha(*o) >= shownAlpha && events->SelectableAt(centre) == control) return centre;
  }
  return std::nullopt;
}

}  // namespace

InputTape::InputTape(platform::Engine& engine, std::function<bool()> mainPageUp, platform::WebGate* answers)
    : engine_(engine), mainPageUp_(std::move(mainPageUp)), answers_(answers) {
  engine_.AddSystem(this);
}

// The callback given to the gate holds this tape, so it has to be cleared before the tape is gone.
InputTape::~InputTape() {
  engine_.RemoveSystem(this);
  if (answers_) answers_->onDeliver = nullptr;
  // a session that ended before the main page came up: its frames count back from the next one
  if (!mainPageAt_) mainPageAt_ = launchFrame_ + 1;
  // Ten frames without a main page, launch frames 0 to 9, are written as -10 to -1.
  for (const auto& [launch, text] : beforeMainPage_) Write(launch - *mainPageAt_, text);
  for (std::ostream* out : outs_) out->flush();
}

void InputTape::Play(ReplayFile file) {
  // A first frame of -12 means 12 loading frames; a file that starts at 0 or later has none.
  loadingFrames_ = file.firstFrame && *file.firstFrame < 0 ? -*file.firstFrame : 0;
  nextEvent_ = 0;
  waited_ = 0;
  failed_ = false;
  nextAnswer_ = 0;
  if (answers_ && !file.answers.empty()) {
    // Collected before the file is moved away below; the set names a request once even if it has
    // several answers.
    std::set<std::size_t> requests;
    for (const ReplayFile::Answer& a : file.answers) requests.insert(a.request);
    answers_->Expect(std::move(requests));
  }
  replay_ = std::move(file);
}

// All streams share one callback, which only gathers the answers; EndFrame writes them after the
// frame's events.
void InputTape::Record(std::ostream& out) {
  outs_.push_back(&out);
  if (answers_)
    answers_->onDeliver = [this](std::size_t request, const platform::WebAnswer& answer) {
      answered_.push_back(ReplayFile::AnswerText(request, answer));
    };
}

void InputTape::StopRecording(const std::ostream& out) {
  // Streams are told apart by address. The callback goes with the last of them, or answered_ would
  // grow with EndFrame no longer emptying it.
  std::erase(outs_, &out);
  if (outs_.empty() && answers_) answers_->onDeliver = nullptr;
}

// With 3 loading frames in the replay, the first frames are -3, -2 and -1. If the main page is
// still not up after them, the number stays unknown and no event is played until it is; if it
// comes up sooner, the count jumps straight to 0.
std::optional<std::int64_t> InputTape::NextFrame() const {
  if (mainPageAt_) return launchFrame_ + 1 - *mainPageAt_;
  if (mainPageUp_()) return 0;
  // before the main page: the replay's loading frames, counted from the launch
  const std::int64_t loading = launchFrame_ + 1 - loadingFrames_;
  return loading < 0 ? std::optional(loading) : std::nullopt;
}

std::optional<std::int64_t> InputTape::frame() const {
  if (!mainPageAt_) return std::nullopt;
  return launchFrame_ - *mainPageAt_;
}

// Looks up the frame that has not begun yet, so it must be called before BeginFrame moves
// launchFrame_ on. The binary search needs frameLengths sorted by frame.
float InputTape::FrameSeconds(float otherwise) const {
  const std::optional<std::int64_t> next = NextFrame();
  if (!replay_ || !next) return otherwise;
  const auto& lengths = replay_->frameLengths;
  const auto it =
      std::lower_bound(lengths.begin(), lengths.end(), *next,
                       [](const ReplayFile::FrameLength& l, std::int64_t f) { return l.frame < f; });
  return it != lengths.end() && it->frame == *next ? it->seconds : otherwise;
}

// Before frame 0 only a failure can finish the tape. A replay without a lastFrame is over once its
// last event is played.
bool InputTape::finished() const {
  const std::optional<std::int64_t> now = frame();
  return failed_ || (replay_ && now && nextEvent_ == replay_->events.size() &&
                     (!replay_->lastFrame || *now >= *replay_->lastFrame));
}

void InputTape::BeginFrame() {
  // Taken before the increment, since NextFrame looks one past launchFrame_.
  const std::optional<std::int64_t> number = NextFrame();
  ++launchFrame_;
  if (!mainPageAt_ && number == 0) {
    mainPageAt_ = launchFrame_;
    if (replay_ && loadingFrames_ != launchFrame_)
      platform::Log("replay: the main page came up after " + std::to_string(launchFrame_) +
                    " frames, in the recording after " + std::to_string(loadingFrames_));
    // With the main page up at launch frame 3, the held frames 0 to 2 become -3 to -1. They go out
    // before frame 0 writes its own lines, which keeps the recording in frame order.
    for (const auto& [launch, text] : beforeMainPage_) Write(launch - launchFrame_, text);
    beforeMainPage_.clear();
  }
  if (!replay_ || !number) return;
  // answers keep their frames, whatever a press waits for; one of a loading
  // frame that was left out still reaches the game, late
  if (answers_ && answers_->mode() == platform::WebGate::Mode::played)
    for (const auto& answers = replay_->answers;
         nextAnswer_ < answers.size() && answers[nextAnswer_].frame <= *number; ++nextAnswer_)
      answers_->Deliver(answers[nextAnswer_].request, answers[nextAnswer_].answer);
  if (!failed_) PlayDue(*number);
}

void InputTape::PlayDue(std::int64_t number) {
  waiting_ = false;
  const auto& events = replay_->events;
  for (; nextEvent_ < events.size(); ++nextEvent_) {
    const ReplayFile::Event& e = events[nextEvent_];
    // A relative event counts from the frame the one before it was really played in, so a wait
    // pushes it back too: 10 frames after a press that was due at 100 but played at 130 means 140.
    const std::int64_t due = e.relative ? lastPlayed_ + e.frame : e.frame;
    if (due > number) return;
    if (!e.press.empty()) {
      // a finger lifts before it taps again
      const std::optional<platform::Vector2> point =
          platform::Input::FindTouch(0) ? std::nullopt : PressPoint(engine_, e.press);
      // as a person would: once the control has come to rest (a dialog opening grows into place)
      const bool steady = point && sighted_ && glm::distance(*point, *sighted_) < 0.5f;
      // Kept for the look in the next frame, so a press takes at least two frames: one to sight
      // the control, one to find it less than 0.5 away. Losing sight of it starts this over.
      sighted_ = point;
      if (!steady) {
        waiting_ = waited_ < pressWaitSeconds;
        if (waiting_) return;
        platform::Log("velora: " + replay_->name + ":" + std::to_string(e.line) + ": no control named \"" +
                      e.press + "\" could be pressed within " +
                      std::to_string(static_cast<int>(pressWaitSeconds)) + " s");
        failed_ = true;
        platform::Application::Quit();
        return;
      }
      platform::Input::Tap(*point);
    } else if (!e.relative && e.frame < number && number <= 0) {
      // Reached when the main page comes up sooner than in the recording: with 5 loading frames
      // then and 2 now, events other than presses at frames -3 to -1 are dropped at frame 0. After
      // frame 0, an event held up by a press is played late instead.
      if (!warned_) platform::Log("replay: events of the loading frames were left out");
      warned_ = true;
    } else if (e.tap) {
      platform::Input::Tap();
    } else {
      platform::Input::Apply(e.event);
    }
    lastPlayed_ = number;
    // The next event may be a press, which gets the full wait and needs sightings of its own.
    waited_ = 0;
    sighted_.reset();
  }
}

void InputTape::EndFrame() {
  // a race lasts as long as the players: its time is not counted against a press
  if (waiting_ && !Modules::startViewOnline) waited_ += platform::Time::unscaledDeltaTime;
  if (outs_.empty()) return;
  // The length makes sure that a frame without input or answers still has a line.
  std::vector<std::string> lines{ReplayFile::LengthText(platform::Time::unscaledDeltaTime)};
  for (const platform::InputEvent& e : platform::Input::events) lines.push_back(ReplayFile::Text(e));
  for (std::string& answer : answered_) lines.push_back(std::move(answer));
  answered_.clear();
  for (std::string& text : lines)
    if (mainPageAt_)
      Write(launchFrame_ - *mainPageAt_, text);
    else
      beforeMainPage_.emplace_back(launchFrame_, std::move(text));
}

void InputTape::Write(std::int64_t frame, const std::string& text) {
  for (std::ostream* out : outs_) *out << frame << ' ' << text << '\n';
}
