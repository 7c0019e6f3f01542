// A new player's first launch, played through the real scenes with touches as
// the window's backend delivers them: the swipe tutorial, the board, the head
// start, then the real track; and the second launch, which skips the tutorial.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameConfig.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "core/TypeItems.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Device.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "runner/CharacterData.hpp"
#include "scenario/Velora.hpp"
#include "scenes/GameScenes.hpp"
#include "support/TempDir.hpp"
#include "track/BarrierController.hpp"
#include "ui/ButtonItemBuy.hpp"

using platform::GameObject;
using platform::Input;
using platform::Vector2;

namespace {

// One launch of the game on a data folder, as the game binary makes it.
class Launch {
 public:
  // Clears the process-wide state first, since Modules, Time, Input and the save store are static
  // and a second Launch in the same test would otherwise inherit them. The physics world is
  // installed before any scene loads.
  explicit Launch(const std::filesystem::path& dataDir) {
    Modules::RestoreInitialValues();
    platform::Time::Reset();
    platform::Random::InitState(1);
    platform::Device::SetUniqueIdentifier("tutorial-player");
    platform::Physics::ResetSettings();
    Input::Reset();
    opened = SaveLoadData::Open(dataDir);
    platform::Physics::Install(&world);
    engine->AddSystem(&world);
    // The character data holds gravity as a magnitude; a value of 30 becomes -30 along y.
    if (const CharacterData* characters = CharacterData::Shipped())
      platform::Physics::gravity = {0, -characters->gravity, 0};
    std::vector<std::string> errors;
    booted = RegisterGameScenes(*engine, errors) && engine->LoadScene("Loading");
    // Loading takes a number of frames, so this steps until the main scene is active and its
    // character exists. The cap is 3600 frames, one minute of game time; a failed registration or
    // load skips the loop.
    for (int i = 0; booted && i < 60 * 60 && !(engine->activeScene() == "MainGame" && Modules::mainCharacter);
         ++i)
      Frames(1);
    // Running into the cap also leaves the loop, so the scene is checked again here.
    booted = booted && engine->activeScene() == "MainGame" && Modules::statusGame == StatusGame::menu;
  }
  // Takes the world out of the engine, then destroys the engine by hand while the world still
  // exists. Left to the members' own order, the world would go first, as it is declared later. The
  // rest puts the static state back for the next launch or test.
  ~Launch() {
    engine->RemoveSystem(&world);
    engine.reset();
    platform::Physics::Install(nullptr);
    platform::Physics::ResetSettings();
    SaveLoadData::Close();
    // The key is static and outlives this launch, so it goes back to the configured value.
    SaveLoadData::khoaBiMat = GameConfig::Get().saveCipherKey;
    Modules::RestoreInitialValues();
    Input::Reset();
    platform::Device::Reset();
    platform::Time::Reset();
  }

  // Frames as the window runs them: each begins with the frame's input.
  void Frames(int n) {
    // At most one queued step is applied per frame, before the engine runs, so a press and its
    // release never fall into the same frame.
    for (int i = 0; i < n; ++i) {
      if (!pending.empty()) {
        pending.front()();
        pending.erase(pending.begin());
      }
      engine->Frame(1.0f / 60.0f);
    }
  }
  // A part of a frame is cut off: 0.5 s is 30 frames, 0.51 s is also 30.
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

  // A finger down, moved over three frames, lifted: a swipe of `delta` screen pixels.
  void Swipe(Vector2 delta) {
    // For a delta of -200 in x the finger goes from 240 through about 173 and 107 to 40. The steps
    // capture by value because the loop variable is gone by the time they run. They need five
    // frames; the sixth runs without input.
    const Vector2 from{240, 300};
    pending.push_back([=] { Input::PointerDown(0, from); });
    for (int step = 1; step <= 3; ++step)
      pending.push_back([=] { Input::PointerMove(0, from + delta * (static_cast<float>(step) / 3)); });
    pending.push_back([=] { Input::PointerUp(0, from + delta); });
    Frames(6);
  }
  // Two frames use up both steps, so the queue is as empty afterwards as it was before.
  void Tap(Vector2 at) {
    pending.push_back([=] { Input::PointerDown(0, at); });
    pending.push_back([=] { Input::PointerUp(0, at); });
    Frames(2);
  }
  // The second press comes six frames, or 0.1 s, after the first: two frames for the tap and four
  // between.
  void DoubleTap(Vector2 at) {
    Tap(at);
    Frames(4);
    Tap(at);
  }

  // The screen point at the centre of a UI object.
  static Vector2 CentreOf(const GameObject& object) {
    platform::UiPlacement placement;
    // An object that cannot be placed gives a point outside the screen.
    if (!platform::PlaceOnScreen(object, Input::screenWidth, Input::screenHeight, placement)) return {-1, -1};
    return placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f);
  }

  // Without a panel or text this returns a marker, so a comparison fails with a readable message
  // instead of following a null pointer.
  static std::string GuideText() {
    GameObject* panel = Modules::panelGameGuide.get();
    GameObject* text = panel ? panel->Find("TextGuide") : nullptr;
    return text ? text->GetComponent<platform::Text>()->text : "(no guide text)";
  }
  static bool GuideShown() { return Modules::panelGameGuide && Modules::panelGameGuide->activeInHierarchy(); }

  // Searches by item code, not by position, so the order of the buttons does not matter. Returns
  // null when the holder or the button is missing.
  GameObject* HeadStartButton() const {
    GameObject* holder = Modules::containButtonBuy.get();
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (auto* button = holder->GetChild(i)->GetComponent<ButtonItemBuy>();
          button && button->codeItem == "headStart")
        return holder->GetChild(i);
    return nullptr;
  }

  // Obstacles standing on the track ahead of the runner.
  int ObstaclesAhead() const {
    // Looks under every root object and counts barriers with z above 0; one at exactly 0 is not
    // ahead.
    int count = 0;
    for (GameObject* root : engine->roots()) {
      std::vector<BarrierController*> barriers;
      root->GetComponentsInChildren(barriers);
      for (const BarrierController* barrier : barriers)
        if (barrier->transform().position().z > 0) ++count;
    }
    return count;
  }

  // Must be declared before the world, whose initializer dereferences it.
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  platform::PhysicsWorld world{*engine};
  std::vector<std::function<void()>> pending;  // one input step a frame
  bool opened = false, booted = false;
};

// Swipe deltas in screen pixels, with y growing upwards.
const Vector2 left{-200, 0}, right{200, 0}, up{0, 200}, down{0, -200};

}  // namespace

TEST(Tutorial, ANewPlayerSwipesRidesTheBoardAndTheHeadStartThenRunsTheRealTrack) {
  TempDir dir;
  {
    // The inner scope ends this launch, closing the save, before the second one opens the same
    // folder.
    Launch game(dir.path);
    ASSERT_TRUE(game.opened && game.booted);
    ASSERT_EQ(Modules::gameGuide, "YES");
    ASSERT_EQ(Modules::totalHeadStart, 3);
    EXPECT_FALSE(Launch::GuideShown()) << "the menu shows no guide";

    game.Tap({240, 400});
    game.Seconds(3);  // the camera's move from the menu pose, then the runner's start clip
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_TRUE(Launch::GuideShown());
    EXPECT_EQ(Launch::GuideText(), "Swipe left");
    EXPECT_EQ(game.ObstaclesAhead(), 0) << "the tutorial track has no obstacles";

    // each swipe, accepted, brings the next step
    const struct {
      // Each row holds the swipe, the seconds to let it play out and the guide text expected after
      // it. The rows must stay in the tutorial's order, since each one starts from the step the
      // row before it reached.
      Vector2 swipe;
      float wait;
      const AllLanguages::Texts& next;
    } swipes[] = {{left, 0.5f, AllLanguages::playSwipeRight()},
                  {right, 0.5f, AllLanguages::playSwipeUp()},
                  {up, 1.5f, AllLanguages::playSwipeDown()},
                  {down, 1, AllLanguages::playUseHoverboard()}};
    for (const auto& s : swipes) {
      game.Swipe(s.swipe);
      game.Seconds(s.wait);
      EXPECT_EQ(Launch::GuideText(), s.next[0]);
    }
    EXPECT_EQ(Modules::stepGuide, 4);
    EXPECT_EQ(Modules::scorePlayer, 0) << "no score while learning";

    game.DoubleTap({240, 500});
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Launch::GuideText(), AllLanguages::playUseHoverbike()[0]);
    GameObject* icon = Modules::panelGameGuide->Find("IconItemBuy");
    EXPECT_TRUE(icon->GetComponent<platform::Image>()->enabled());

    // the head-start button, unlocked for this step, is pressed with a tap
    GameObject* button = game.HeadStartButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_FALSE(button->Find("IconLock")->GetComponent<platform::Image>()->enabled());
    // The point is worked out from the button's current placement, so the test does not depend on
    // fixed coordinates.
    game.Tap(Launch::CentreOf(*button));
    EXPECT_TRUE(Modules::useCable) << "the head start is a cable ride";
    EXPECT_EQ(Modules::totalHeadStart, 2);
    EXPECT_EQ(Launch::GuideText(), AllLanguages::playBeginMove()[0]);
    EXPECT_EQ(Modules::gameGuide, "NO");
    // Read while the game is still running: the end of the tutorial is saved at once, not on exit.
    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO");
    // 66 frames, a little over the second after which the guide goes.
    game.Seconds(1.1f);
    EXPECT_FALSE(Launch::GuideShown()) << "the guide leaves a second later";

    // the cable ride lasts its timer, then the real track scores and brings obstacles
    game.Seconds(3);
    // About 4.1 s after the tap (2 + 66 + 180 frames) the ride must still be on; after 540 more
    // frames, at about 13.1 s, it must be over.
    EXPECT_TRUE(Modules::useCable);
    EXPECT_TRUE(Modules::HasPanelShowItem(TypeItems::hoverbike));
    game.Seconds(9);
    EXPECT_FALSE(Modules::useCable);
    EXPECT_GT(game.ObstaclesAhead(), 0);
    const float score = Modules::scorePlayer;
    EXPECT_GT(score, 100);
    game.Seconds(1);
    // Nobody steers here, so the runner may have crashed during the last second; the score has to
    // grow only if the run goes on.
    if (Modules::statusGame == StatusGame::play) {
      EXPECT_GT(Modules::scorePlayer, score);
    }
  }
  {
    Launch again(dir.path);
    ASSERT_TRUE(again.opened && again.booted);
    EXPECT_EQ(Modules::gameGuide, "NO");
    again.Tap({240, 400});
    again.Seconds(3);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Launch::GuideShown());
    again.Seconds(2);
    EXPECT_GT(Modules::scorePlayer, 0) << "straight onto the real track";
    EXPECT_GT(again.ObstaclesAhead(), 0);
  }
}

// Covers the same first and second launch through the game binary, so what carries over between
// them is only what the data folder holds.
TEST(Tutorial, AReplayedFirstRunEndsTheTutorialAndTheNextLaunchScoresAtOnce) {
  TempDir dir;
  const std::string data = " --data-dir " + dir.path.string();
  const VeloraResult first =
      RunVelora("--headless --frames 1200 --replay " + ReplayFilePath("tutorial.txt") + data);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json run = nlohmann::json::parse(first.out, nullptr, false);
  EXPECT_EQ(run["statusGame"], "play");
  EXPECT_EQ(run["swipes"], 4);
  EXPECT_EQ(run["boards"], 1);
  EXPECT_GT(run["scorePlayer"].get<int>(), 100) << "the real track scores after the tutorial";
  const nlohmann::json saved = nlohmann::json::parse(RunVelora("--dump-save" + data).out, nullptr, false);
  EXPECT_EQ(saved["gameGuide"], "NO");
  EXPECT_EQ(saved["totalHeadStart"], 2) << "the tutorial's head start was spent";

  // One tap at frame 0 and nothing after it. The stream is a temporary, so the file is closed
  // before the game opens it.
  std::ofstream(dir.path / "tap.txt") << "0 tap\n";
  const VeloraResult second =
      RunVelora("--headless --frames 400 --replay " + (dir.path / "tap.txt").string() + data);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_GT(nlohmann::json::parse(second.out, nullptr, false)["scorePlayer"].get<int>(), 0)
      << "the second launch runs the real track at once";
}

TEST(Tutorial, AutoplayRunsTheRealTrackAndLeavesTheSavedTutorialPending) {
  TempDir dir;
  const VeloraResult run = RunVelora("--headless --autoplay --frames 600 --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
  // Parsing without exceptions yields a discarded value for bad output; this check stops there and
  // shows what was printed.
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_GT(summary["scorePlayer"].get<int>(), 0) << "the real track scores";
  const VeloraResult dump = RunVelora("--dump-save --data-dir " + dir.path.string());
  ASSERT_EQ(dump.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(dump.out, nullptr, false)["gameGuide"], "YES")
      << "the player's tutorial is still to come";
}
