#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/InputTape.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/web/WebGate.hpp"
#include "support/EngineFixture.hpp"

using platform::Input;
using platform::InputEvent;
using platform::SwipeDirection;

namespace {

// What the game sees: the input events of each frame, read in Update.
class Probe : public platform::Component {
 public:
  std::vector<std::vector<InputEvent>> frames;
  void Update() override { frames.push_back(Input::events); }
};

// An engine whose main page comes up at the start of frame `mainPageAt`
// (counted from 0 at the launch).
class InputTapeTest : public EngineTest {
 protected:
  InputTapeTest() { probe = engine->CreateGameObject("Probe")->AddComponent<Probe>(); }

  // Runs `count` frames at `seconds` each unless the tape says otherwise; the
  // lengths the frames ran with.
  std::vector<float> Run(int count, float seconds = 1.0f / 60) {
    std::vector<float> lengths;
    for (int i = 0; i < count; ++i) {
      const float length = tape.FrameSeconds(seconds);
      lengths.push_back(length);
      engine->Frame(length);
      ++launch;
    }
    return lengths;
  }

  static ReplayFile File(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    auto file = ReplayFile::Parse(in, "test", error);
    EXPECT_TRUE(file) << error;
    return file ? *file : ReplayFile{};
  }

  int mainPageAt = 3;
  int launch = 0;
  std::ostringstream out;  // outlives the tape, which writes what it still holds when it ends
  InputTape tape{*engine, [this] { return launch >= mainPageAt; }};
  Probe* probe = nullptr;
};

InputEvent Swipe(SwipeDirection d) { return {.kind = InputEvent::Kind::swipe, .direction = d}; }

}  // namespace

TEST_F(InputTapeTest, PlaysEachLineWhenItsFrameBeginsCountingFromTheMainPage) {
  tape.Play(File("-3 dt 0.05\n-1 left\n0 dt 0.02\n0 up\n2 tap\n2 down\n"));
  const std::vector<float> lengths = Run(6);
  EXPECT_EQ(lengths, (std::vector<float>{0.05f, 1.0f / 60, 1.0f / 60, 0.02f, 1.0f / 60, 1.0f / 60}));
  using Kind = InputEvent::Kind;
  const platform::Vector2 centre{240, 400};
  const std::vector<std::vector<InputEvent>> expected{{},
                                                      {},
                                                      {Swipe(SwipeDirection::left)},
                                                      {Swipe(SwipeDirection::up)},
                                                      {},
                                                      {{.kind = Kind::touchDown, .position = centre},
                                                       {.kind = Kind::touchUp, .position = centre},
                                                       Swipe(SwipeDirection::down)}};
  EXPECT_EQ(probe->frames, expected);
  EXPECT_EQ(tape.frame(), 2);
  EXPECT_TRUE(tape.finished());
}

TEST_F(InputTapeTest, AHandWrittenFileWaitsForTheMainPage) {
  mainPageAt = 200;
  tape.Play(File("0 right\n"));
  Run(200);
  EXPECT_FALSE(tape.frame());
  EXPECT_FALSE(tape.finished());
  for (const auto& frame : probe->frames) ASSERT_TRUE(frame.empty());
  Run(1);
  EXPECT_EQ(probe->frames.back(), std::vector{Swipe(SwipeDirection::right)});
  EXPECT_TRUE(tape.finished());
}

TEST_F(InputTapeTest, RecordsEveryEventAndFrameLengthAndPlaysThemBack) {
  tape.Record(out);
  Input::SetScreen(1080, 1920);  // between frames: belongs to the first one
  Run(1, 0.02f);
  Input::PointerDown(1, {10, 20});
  Run(2, 0.03f);
  Input::Swipe(SwipeDirection::up);
  Input::PointerMove(1, {400, 20});
  Input::PointerUp(1, {500.25f, 20});
  Run(2, 0.5f);
  Input::DoubleTap();
  Input::HeadStart();
  Input::BackKey();
  Run(1);
  const std::vector<std::vector<InputEvent>> seen = probe->frames;
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "-3 dt 0.02");
  EXPECT_NE(out.str().find("\n-3 screen 1080 1920\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\n0 lift 1 500.25 20\n"), std::string::npos) << out.str();

  // a second launch from the recording sees the same input in the same frames, at the same lengths
  const ReplayFile file = File(out.str());
  probe->frames.clear();
  Input::Reset();
  launch = 0;
  InputTape replay(*engine, [this] { return launch >= mainPageAt; });
  replay.Play(file);
  std::vector<float> lengths;
  while (!replay.finished()) {
    lengths.push_back(replay.FrameSeconds(1));
    engine->Frame(lengths.back());
    ++launch;
  }
  EXPECT_EQ(lengths, (std::vector<float>{0.02f, 0.03f, 0.03f, 0.5f, 0.5f, 1.0f / 60}));
  EXPECT_EQ(probe->frames, seen);
  EXPECT_EQ(std::pair(Input::screenWidth, Input::screenHeight), std::pair(1080, 1920));
}

namespace {

// A canvas with a dialog "Panel" holding a button "OK" whose lower left corner is at (100, 200).
class PressTest : public InputTapeTest {
 protected:
  PressTest() {
    mainPageAt = 0;
    canvas = engine->CreateGameObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::EventSystem>();
    panel = Box("Panel", canvas, {0, 0}, {480, 800});
    fade = panel->AddComponent<platform::CanvasGroup>();
    auto* ok = Box("OK", panel, {100, 200}, {80, 40})->AddComponent<platform::Button>();
    ok->onClick = [this] { clicks.push_back(launch); };
    panel->SetActive(false);
  }
  platform::GameObject* Box(const std::string& name, platform::GameObject* parent, platform::Vector2 at,
                            platform::Vector2 size) {
    platform::GameObject* o = engine->CreateGameObject(name, parent);
    auto* rect = o->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    o->AddComponent<platform::Image>();
    return o;
  }
  // The frames of the probe in which something came in.
  std::vector<std::pair<int, std::vector<InputEvent>>> Seen() const {
    std::vector<std::pair<int, std::vector<InputEvent>>> seen;
    for (std::size_t i = 0; i < probe->frames.size(); ++i)
      if (!probe->frames[i].empty()) seen.emplace_back(static_cast<int>(i), probe->frames[i]);
    return seen;
  }

  platform::GameObject* canvas;
  platform::GameObject* panel;
  platform::CanvasGroup* fade;
  std::vector<int> clicks;  // launch frames
};

}  // namespace

// A press waits for its control to be active, faded in, in front and at rest,
// then taps its centre through the input path; `+N` counts from the frame it
// took place in.
TEST_F(PressTest, APressWaitsForItsControlAndTheNextLineCountsFromIt) {
  tape.Play(File("2 press Panel/OK\n+3 left\n+0 press OK\n"));
  Run(10);  // not there yet
  panel->SetActive(true);
  fade->alpha = 0.5f;  // still fading in
  Run(10);
  fade->alpha = 1;
  platform::GameObject* front = Box("Dialog", canvas, {0, 0}, {480, 800});  // a dialog over it
  front->AddComponent<platform::Modal>();
  Run(10);
  EXPECT_TRUE(Seen().empty());
  EXPECT_FALSE(tape.finished());
  front->SetActive(false);
  Run(10);
  using Kind = InputEvent::Kind;
  const platform::Vector2 centre{140, 220};
  const std::vector<InputEvent> tap{{.kind = Kind::touchDown, .position = centre},
                                    {.kind = Kind::touchUp, .position = centre}};
  const std::vector<std::pair<int, std::vector<InputEvent>>> expected{
      {31, tap}, {34, {Swipe(SwipeDirection::left)}}, {35, tap}};
  EXPECT_EQ(Seen(), expected) << "a control is pressed in the frame after it is seen at rest";
  EXPECT_EQ(clicks, (std::vector<int>{32, 36})) << "each tap clicks as it lifts, in the next frame";
  EXPECT_TRUE(tape.finished());
}

TEST_F(PressTest, AControlThatNeverComesEndsTheReplayNamingTheLine) {
  tape.Play(File("0 tap\n\n5 press Panel/Missing\n"));
  testing::internal::CaptureStderr();
  int frames = 0;
  while (!tape.finished() && frames < 5000) {
    Run(1, 0.25f);  // a slow machine's frames: the wait is game time
    ++frames;
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(tape.failed());
  EXPECT_EQ(frames, 5 + 120 + 1) << "30 s of frames after the press fell due";
  EXPECT_NE(log.find("test:3: no control named \"Panel/Missing\" could be pressed within 30 s"),
            std::string::npos)
      << log;
}

TEST_F(InputTapeTest, RecordsEachWebAnswerAtItsFrameAndGivesItBackThereWithoutSending) {
  using platform::WebGate;
  using platform::WebRequest;
  // requests that fail at once: answered with no network, kDelayFrames after their frame
  std::vector<std::optional<std::int64_t>> doneAt;
  auto runWith = [&](InputTape& tape, int frames) {
    std::vector<std::optional<WebRequest>> requests;
    doneAt.assign(2, std::nullopt);
    for (int i = 0; i < frames; ++i) {
      if (launch == 1 || launch == 5)
        requests.push_back(WebRequest::Get("ftp://host/" + std::to_string(launch)));
      engine->Frame(tape.FrameSeconds(1.0f / 60));
      ++launch;
      for (std::size_t r = 0; r < requests.size(); ++r)
        if (!doneAt[r] && requests[r]->isDone()) doneAt[r] = tape.frame().value_or(-99);
    }
    return requests;
  };
  std::ostringstream recording;
  {
    WebGate gate(*engine, WebGate::Mode::fixedDelay);
    InputTape recorder(
        *engine, [this] { return launch >= mainPageAt; }, &gate);
    recorder.Record(recording);
    const auto requests = runWith(recorder, 15);
    EXPECT_EQ(requests[0]->error(), "refused scheme ftp");
  }
  const std::vector<std::optional<std::int64_t>> recordedAt = doneAt;
  // frame 0 is launch 3; a request made after launch 0 ran is answered as launch 6 begins, frame 3
  EXPECT_EQ(recordedAt, (std::vector<std::optional<std::int64_t>>{3, 7}));
  EXPECT_NE(recording.str().find("\n3 answer 0 0 - refused%20scheme%20ftp\n"), std::string::npos)
      << recording.str();
  EXPECT_NE(recording.str().find("\n7 answer 1 0 - "), std::string::npos) << recording.str();

  ReplayFile file = File(recording.str());
  ASSERT_EQ(file.answers.size(), 2u);
  file.answers[0].answer = {.status = 200, .text = "from the recording"};
  launch = 0;
  WebGate gate(*engine, WebGate::Mode::played);
  InputTape replay(
      *engine, [this] { return launch >= mainPageAt; }, &gate);
  replay.Play(file);
  const auto requests = runWith(replay, 15);
  EXPECT_EQ(doneAt, recordedAt);
  EXPECT_EQ(requests[0]->text(), "from the recording");
  EXPECT_EQ(requests[1]->error(), "refused scheme ftp");
}
