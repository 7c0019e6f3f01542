#include "app/InputTape.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Time.hpp"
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
  const std::vector<std::vector<InputEvent>> expected{
      {},
      {},
      {Swipe(SwipeDirection::left)},
      {Swipe(SwipeDirection::up)},
      {},
      {{.kind = Kind::touchDown, .position = centre}, {.kind = Kind::touchUp, .position = centre},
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
