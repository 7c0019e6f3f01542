/*
 * Drives the autopilot through built levels, frame by frame, and checks how the run goes: that it
 * gets past obstacles at several frame rates, acts only after its reaction time, and taps from a
 * finished run into the next one. The autopilot tests share one fixture, whose Start must come
 * first because it creates the pilot, the page and the hero. The tests then change the game
 * through the Modules statics and read the pilot's counters after stepping the engine. A last
 * test, on the plain runner fixture, feeds a recorder made-up endings and checks how it names
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "app/Autopilot.hpp"
#include "app/FrameTimes.hpp"
#include "runner/RunRecorder.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/runner/LevelFixture.hpp"

namespace {

class AutopilotTest : public LevelTest {
 protected:
  // The autopilot exists before the main page and the hero, as in the game: the
  // page passes its swipes on in the frame it makes them, before the hero moves.
  void Start(const std::shared_ptr<const LevelData>& level) {
    pilot = engine->CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    pilot->SetEnabled(false);  // until the run starts: in the menu it would tap to play
    // The page gets its container inside the build callback, so the pointer is in place before the
    // first frame below runs the page's own start code.
    engine->Instantiate(
        {"ContainMainGame", [this](platform::GameObject& container) {
           page = engine->CreateGameObject("MainCamera", &container)->AddComponent<PageMainGame>();
           page->scene.containMainGame = &container;
         }});
    Frames(1);  // the page's own reset runs first
    BuildTrack(level);
    SpawnHero();
    // The frame-rate test reads this value again at the end: still 2 means the hero never
    // stumbled.
    Modules::distanceEnemy = 2;
    StartRun();
    hero->CancelInvoke("CheckCeintBlock");
    pilot->SetEnabled(true);
  }
  // Both pointers are null until Start fills them, and the engine owns the objects behind them.
  Autopilot* pilot = nullptr;
  PageMainGame* page = nullptr;
  // Every kind of obstacle, at top speed.
  std::shared_ptr<const LevelData> TopSpeedLevel() {
    // The rows that fill all three lanes (jump, roll, cones) can't be passed by changing lanes.
    // "right" leaves only lane 1 free and "left" only lane -1, so the pilot has to cross the track
    // between them. The second list is the order in which the segments are laid.
    return Level(
        {Segment("jump",
                 {Obstacle("barrierLow", -1, 0), Obstacle("barrierLow", 0, 0), Obstacle("barrierLow", 1, 0)}),
         Segment("roll", {Obstacle("barrierHigh", -1, 0), Obstacle("barrierHigh", 0, 0),
                          Obstacle("barrierHigh", 1, 0)}),
         Segment("right", {Obstacle("trainParked", -1, 0), Obstacle("trainParked", 0, 0)}),
         Segment("left", {Obstacle("trainParked", 0, 0), Obstacle("trainParked", 1, 0)}),
         Segment("cones", {Obstacle("cones", -1, 0), Obstacle("cones", 0, 0), Obstacle("cones", 1, 0)}),
         Segment("bus",
                 {Obstacle("bus", -1, 0), Obstacle("policeCar", 0, 4), Obstacle("barrierHigh", 1, -8)})},
        {"quiet", "jump", "roll", "right", "left", "cones", "jump", "bus", "left", "roll", "right", "bus"});
  }
};

// Frames as the headless --fps option gives them.
struct FrameRate {
  int fps;
  // The seed of the uneven frame lengths; empty gives even frames.
  std::optional<std::uint32_t> jitter;
  // Becomes the suffix of the test's name, so it must be unique among the values and hold only
  // letters, digits and underscores.
  const char* name;
  int frameNodes = 0;  // the budget of a frame's plans; 0: the autopilot's own
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of FrameRate;
// without it a failure would print the struct as raw bytes.
void PrintTo(const FrameRate& rate, std::ostream* os) { *os << rate.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class AutopilotFrameRate : public AutopilotTest, public testing::WithParamInterface<FrameRate> {};

TEST_P(AutopilotFrameRate, JumpsRollsAndChangesLanesAtTopSpeed) {
  const auto level = TopSpeedLevel();
  ASSERT_TRUE(level);
  Start(level);
  if (GetParam().frameNodes > 0) pilot->frameNodes = GetParam().frameNodes;
  Modules::speedGame = 1.5f;
  const double before = terrain->distanceTravelled;
  FrameTimes times(GetParam().fps, GetParam().jitter);
  // Counts game time, not frames, so each rate plays the same 20 s: about 1200 frames at 60 fps,
  // 600 at 30.
  for (float seconds = 0; seconds < 20;) {
    const float dt = times.Next();
    Frames(1, dt);
    seconds += dt;
  }
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  // 700 in 20 s is an average of 35 a second, which a run that ended early could not reach.
  EXPECT_GT(terrain->distanceTravelled - before, 700);
  EXPECT_GT(pilot->swipes, 10);
  EXPECT_LE(pilot->nodesMost, pilot->frameNodes) << "no frame's plans simulate more than its budget";
  if (GetParam().frameNodes > 0) {
    // a budget well under what the hard frames ask for: they follow the last plan that still holds
    EXPECT_GT(pilot->framesOverBudget, 100);
    return;
  }
  EXPECT_EQ(Modules::distanceEnemy, 2) << "no stumble either";
  EXPECT_EQ(pilot->boards, 0) << "it never ran out of plans";
  EXPECT_EQ(pilot->framesOverBudget, 0);
}

// "thinBudget" repeats the seed of "jittered3", so the two see the same frame lengths and differ
// only in the budget of 1000 nodes.
INSTANTIATE_TEST_SUITE_P(Frames, AutopilotFrameRate,
                         testing::Values(FrameRate{60, {}, "at60fps"}, FrameRate{30, {}, "at30fps"},
                                         FrameRate{60, 1, "jittered1"}, FrameRate{60, 2, "jittered2"},
                                         FrameRate{60, 3, "jittered3"}, FrameRate{60, 3, "thinBudget", 1000}),
                         [](const testing::TestParamInfo<FrameRate>& info) { return info.param.name; });

TEST_F(AutopilotTest, DecidesOnWhatItSawAReactionTimeAgo) {
  const auto level = Level({Segment("wall", {Obstacle("barrierLow", -1, 0), Obstacle("barrierLow", 0, 0),
                                             Obstacle("barrierLow", 1, 0)})},
                           {"quiet", "quiet", "wall", "quiet", "quiet", "quiet"});
  ASSERT_TRUE(level);
  Start(level);
  Modules::totalSkis = 0;
  // the barriers appear when they are already close: a jump is due at once
  std::vector<platform::GameObject*> barriers;
  // Entries of the shown terrain can be null, hence the check before the code is read.
  for (const auto& segment : terrain->listShowTerrain)
    if (segment && segment->codeTerrain == "wall")
      for (const auto& o : segment->listDisplays) barriers.push_back(o.get());
  ASSERT_EQ(barriers.size(), 3u);
  for (auto* b : barriers) b->SetActive(false);
  // Brings the hidden barriers to within 3.5 of the origin; the cap of 600 frames (10 s) keeps a
  // stalled track from looping forever.
  for (int frame = 0; barriers[0]->transform().position().z > 3.5f && frame < 600; ++frame) Frames(1);
  ASSERT_EQ(pilot->swipes, 0);
  for (auto* b : barriers) b->SetActive(true);
  int waited = 0;
  while (pilot->swipes == 0 && Modules::statusGame == StatusGame::play && waited < 60) {
    Frames(1);
    ++waited;
  }
  // 0.15 s at 60 frames a second is 9 frames.
  EXPECT_GE(waited, 9) << "nothing happens in the first 0.15 s after the barriers came into view";
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "too close to react";
}

TEST_F(AutopilotTest, ActsAtHighFrameRatesToo) {
  // 480 frames a second: 72 frames of reaction time, more than it used to keep
  const auto level = Level({Segment("wall", {Obstacle("barrierLow", -1, 0), Obstacle("barrierLow", 0, 0),
                                             Obstacle("barrierLow", 1, 0)})},
                           {"quiet", "quiet", "wall", "quiet", "quiet", "quiet"});
  ASSERT_TRUE(level);
  Start(level);
  Modules::totalSkis = 0;
  pilot->horizon = 1;  // a shorter search: the frames are many
  Modules::speedGame = 1.5f;
  const double before = terrain->distanceTravelled;
  // At most 4 s of game time, and the loop stops early if the run ends.
  for (int frame = 0; frame < 480 * 4 && Modules::statusGame == StatusGame::play; ++frame)
    Frames(1, 1.0f / 480);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_GT(terrain->distanceTravelled - before, 150) << "past the wall";
  EXPECT_GE(pilot->swipes, 1);
}

TEST_F(AutopilotTest, TapsTheMainPageBackToTheMenuAndIntoTheNextRun) {
  const auto level = Level({}, {"quiet", "quiet", "quiet", "quiet", "quiet", "quiet"});
  ASSERT_TRUE(level);
  Start(level);
  page->characterPrefab = [](const std::string& code) { return CharacterBuilder::Prefab(code); };
  Modules::statusGame = StatusGame::over;
  Modules::showScorePlay = true;
  // 55 frames are 0.92 s, just short of the wait; the 10 after them make 1.08 s, just past it.
  Frames(55);
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "a second's wait after a game over";
  Frames(10);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  // the camera's move from the menu pose (1 s), then the runner's start clip (1.8 s)
  Frames(180);
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "a tap in the menu, then the start animation";
  EXPECT_NE(Modules::mainCharacter, nullptr);
  EXPECT_EQ(page->swipes, 0);
  EXPECT_FALSE(store().HasKey("SaveGameGuide")) << "the player's saved tutorial flag is left alone";
}

}  // namespace

TEST_F(RunnerTest, TheTallyNamesEachDeathByHowTheRunEnded) {
  auto* recorder = engine->CreateGameObject("Tally")->AddComponent<RunRecorder>();
  Ground();
  SpawnHero();
  struct Case {
    StatusHero status;
    TypeAniRun clip;
    TypeCollider contact;
    const char* kind;
  };
  const Case cases[] = {
      {StatusHero::fallA, TypeAniRun::dieFront, TypeCollider::front, "front"},
      {StatusHero::fallA, TypeAniRun::dieBack, TypeCollider::front, "back"},
      {StatusHero::fallB, TypeAniRun::dieBackScene, TypeCollider::left, "backScene"},
      {StatusHero::fallC, TypeAniRun::dieCatch, TypeCollider::front, "policeCatch"},
      {StatusHero::fallC, TypeAniRun::dieCatch, TypeCollider::right, "caught"},
      {StatusHero::run, TypeAniRun::runNormal, TypeCollider::bottom, "outOfWorld"},
  };
  int run = 0;
  for (const Case& c : cases) {
    // Each status gets a frame of its own, so that the recorder, which runs with the frames, can
    // see the run start, play and end.
    Modules::statusGame = StatusGame::start;
    Frames(1);
    Modules::statusGame = StatusGame::play;
    // The run number goes up before it is used, so the six runs score 100 to 600 and the last one
    // is the best.
    Modules::scorePlayer = static_cast<float>(100 * ++run);
    Frames(1);
    hero->statusHero = c.status;
    hero->mesAniRunNow = c.clip;
    hero->typeCollider = c.contact;
    Modules::statusGame = StatusGame::over;
    Frames(1);
    // Must stop the test on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(recorder->deaths.size(), static_cast<std::size_t>(run));
    EXPECT_EQ(recorder->deaths.back().kind, c.kind);
    EXPECT_EQ(recorder->deaths.back().run, run);
  }
  EXPECT_EQ(recorder->runs, run);
  EXPECT_FLOAT_EQ(recorder->scoreBest, 600);
}
