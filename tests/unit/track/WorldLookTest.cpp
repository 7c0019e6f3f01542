// The small components that keep the world alive: the wandering bend, the
// height fog, the signal light, the sky and the rotators.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/CurvedWorldController.hpp"
#include "platform/Input.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/ChangeLightFence.hpp"
#include "track/CurvedController.hpp"
#include "track/FakeCityLift.hpp"
#include "track/RotateParticleSpeed.hpp"
#include "track/RotateQuads.hpp"
#include "track/RotateSkyBox.hpp"
#include "track/RotateZModels.hpp"
#include "track/SpinPickup.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;
using platform::RenderSettings;
using platform::Vector3;

namespace {

// RenderSettings and Input hold static state that outlasts a single test. RenderSettings is reset
// on both sides of each test and Input after it, so no test starts with the bend, fog or screen
// size another one left.
class WorldLookTest : public ModulesTest {
 protected:
  WorldLookTest() { RenderSettings::Reset(); }
  ~WorldLookTest() override {
    RenderSettings::Reset();
    platform::Input::Reset();
  }

  // The curved-world object with its bounds.
  CurvedController* Curved() {
    GameObject* o = engine->CreateGameObject("CurvedWorld");
    auto* bend = o->AddComponent<platform::CurvedWorldController>();
    bend->bendY = 0.5f;
    auto* c = o->AddComponent<CurvedController>();
    c->minXBend = -0.3f, c->maxXBend = 0.3f, c->minYBend = 0.3f, c->maxYBend = 0.6f;
    c->minXBias = 0, c->maxXBias = 10, c->minYBias = 0, c->maxYBias = 10;
    return c;
  }
};

}  // namespace

TEST_F(WorldLookTest, WithTheCurvedWorldSwitchedOffTheWorldIsFlatFromTheFirstFrame) {
  Modules::curvedWorld = 0;
  CurvedController* c = Curved();
  EXPECT_TRUE(RenderSettings::curvedWorld.enabled) << "the controller bends as soon as it is on";
  Frames(1);
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_FALSE(RenderSettings::curvedWorld.enabled) << "flat before anything is drawn";
}

TEST_F(WorldLookTest, TheBendDriftsOnlyInPlayAtARateScaledBySpeedAndStaysInItsBounds) {
  CurvedController* c = Curved();
  auto* bend = c->gameObject().GetComponent<platform::CurvedWorldController>();
  // Each status gets 60 frames, a full second with 50 physics steps. bendY must keep its exact
  // start value, and mesRunYBend staying false means that no drift was even drawn.
  for (StatusGame frozen : {StatusGame::menu, StatusGame::pause, StatusGame::over}) {
    Modules::statusGame = frozen;
    Frames(60);
    EXPECT_EQ(bend->bendY, 0.5f) << ToString(frozen);
    EXPECT_FALSE(c->mesRunYBend);
  }
  Modules::statusGame = StatusGame::play;
  // A speed other than 1 makes the scaling visible: a drift of at most 0.01 a step becomes at most
  // 0.015. The check for more than 0.01 further down fails if the factor is dropped.
  Modules::speedGame = 1.5f;
  float largest = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    Frames(1);
    largest = std::max({largest, std::abs(c->valueXBend), std::abs(c->valueYBend), std::abs(c->valueXBias),
                        std::abs(c->valueYBias)});
    ASSERT_GE(bend->bendX, c->minXBend);
    ASSERT_LE(bend->bendX, c->maxXBend);
    ASSERT_GE(bend->bendY, c->minYBend);
    ASSERT_LE(bend->bendY, c->maxYBend);
    ASSERT_GE(bend->biasY, c->minYBias);
    ASSERT_LE(bend->biasY, c->maxYBias);
  }
  EXPECT_LE(largest, 0.015f + 1e-6f) << "0.01 a step at most, times the speed";
  EXPECT_GT(largest, 0.01f);
  EXPECT_EQ(RenderSettings::curvedWorld.bendY, bend->bendY) << "the render settings follow";

  // a drift that overshoots the bound lands exactly on it and a new one is drawn next step
  bend->bendY = 0.595f;
  // Sets up one drift by hand: 0.595 plus 0.01 would pass the upper bound of 0.6, so the step has
  // to clamp and clear mesRunYBend. Pinning speedYBend to a single value takes the chance out of
  // the next draw.
  c->valueYBend = 0.01f;
  c->mesRunYBend = true;
  c->speedYBend = {0.01f, 0.01f};
  c->FixedUpdate();
  EXPECT_EQ(bend->bendY, c->maxYBend);
  EXPECT_FALSE(c->mesRunYBend);
  // This step draws the new drift: 0.01 times the speed of 1.5 gives 0.015, while the bend is
  // still at 0.6 afterwards.
  c->FixedUpdate();
  EXPECT_TRUE(c->mesRunYBend);
  EXPECT_FLOAT_EQ(c->valueYBend, 0.015f);
  EXPECT_EQ(bend->bendY, c->maxYBend);
}

TEST_F(WorldLookTest, HeightFogClosesInAsTheBalloonClimbsAndIsNormalOtherwise) {
  auto city = std::make_shared<platform::Material>("City");
  GameObject* hero = engine->CreateGameObject("Hero");
  Modules::mainCharacter = hero;
  auto* fog = engine->CreateGameObject("MainCamera")->AddComponent<ChangeHeightFog>();
  fog->matBGFakeCity = city;
  struct Case {
    float height, start, end, alpha;
  };
  // At height 25, halfway to 50, all three values are halved: start 70 to 35, end 130 to 65, alpha
  // 1 to 0.5. From 50 up the start and alpha are 0 but the end holds at 30, so 100 gives the same
  // as 50.
  const Case cases[] = {{0, 70, 130, 1},
                        {25, 35, 65, 0.5f},
                        {50, 0, 30, 0},
                        {100, 0, 30, 0},
                        {-22, 70, 130, 1}};  // below the track: normal, never brighter
  Modules::statusGame = StatusGame::flyScene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    hero->transform().localPosition = {0, c.height, 0};
    Frames(2);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, c.start);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, c.end);
    EXPECT_FLOAT_EQ(city->color.a, c.alpha);
    EXPECT_EQ(city->transparent, c.alpha < 1) << "a fading backdrop is blended";
  }
  // outside a flight or without a runner nothing changes
  hero->transform().localPosition = {0, 25, 0};
  // The last row left the fog normal, so an end of 130 at height 25 shows that play ignores the
  // height. Back in flyScene the same height gives 65.
  Modules::statusGame = StatusGame::play;
  Frames(2);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 130);
  Modules::statusGame = StatusGame::flyScene;
  Frames(2);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 65);
  // Losing the runner during a flight does not restore the fog; it keeps its last values, an end
  // of 65 here, until ResetValue is called.
  engine->Destroy(hero);
  hero = nullptr;
  Frames(2);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 65);
  fog->ResetValue();
  EXPECT_EQ(RenderSettings::fogStartDistance, 70);
  EXPECT_EQ(RenderSettings::fogEndDistance, 130);
  EXPECT_EQ(city->color, platform::Color{});
  EXPECT_FALSE(city->transparent);
}

TEST_F(WorldLookTest, SignalLightCyclesRedGreenYellowEveryFiveToTenSeconds) {
  for (bool withYellow : {true, false}) {
    SCOPED_TRACE(withYellow);
    auto red = std::make_shared<platform::Material>("Red"),
         green = std::make_shared<platform::Material>("Green"),
         yellow = std::make_shared<platform::Material>("Yellow");
    GameObject* lamp = engine->CreateGameObject("Lamp");
    auto* mesh = lamp->AddComponent<platform::MeshRenderer>(std::make_shared<platform::Mesh>(), red);
    auto* fence = lamp->AddComponent<ChangeLightFence>();
    fence->lightRed = red;
    fence->lightGreen = green;
    if (withYellow) fence->lightYellow = yellow;
    std::vector<std::string> shown;
    double since = platform::Time::time;
    std::string last = "Red";
    // 62 seconds hold at least six changes even if each phase takes the full ten seconds, which is
    // what the size check below counts on.
    for (int frame = 0; frame < 60 * 62; ++frame) {
      Frames(1);
      if (mesh->material->name != last) {
        const double phase = platform::Time::time - since;
        EXPECT_GE(phase, 5 - 0.05) << "after " << last;
        EXPECT_LE(phase, 10 + 0.05) << "after " << last;
        last = mesh->material->name;
        since = platform::Time::time;
        shown.push_back(last);
      }
    }
    ASSERT_GE(shown.size(), 6u);
    // The lamp starts red, so the first recorded change is green. Without a yellow material the
    // cycle skips that phase: the fourth change is green with yellow and red without.
    const std::vector<std::string> cycle = withYellow ? std::vector<std::string>{"Green", "Yellow", "Red"}
                                                      : std::vector<std::string>{"Green", "Red"};
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cycle[i % cycle.size()]) << i;

    // a pooled light switched off and on again keeps cycling
    lamp->SetActive(false);
    // Twenty seconds are twice the longest phase, so a timer still running while the lamp is off
    // would show as a changed material.
    Frames(60 * 20);
    EXPECT_EQ(mesh->material->name, last) << "no changes while it is off";
    lamp->SetActive(true);
    Frames(60 * 11);
    EXPECT_NE(mesh->material->name, last);
    engine->Destroy(lamp);
  }
}

TEST_F(WorldLookTest, SkyTurnsADegreeASecondWrappingAndStandsStillOnLowEffects) {
  auto sky = std::make_shared<platform::Material>("Sky");
  auto* turn = engine->CreateGameObject("Sky")->AddComponent<RotateSkyBox>();
  turn->myMatSky = sky;
  Frames(60 * 3);
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 3, 0.05f);
  // long runs wrap at 360 and keep their precision
  EXPECT_NEAR(RotateSkyBox::Angle(400, 1), 40, 1e-4f);
  // Thirty days are 2,592,000 seconds, exactly 7200 full turns, so 12.5 degrees remain.
  EXPECT_NEAR(RotateSkyBox::Angle(86400.0 * 30 + 12.5, 1), 12.5f, 1e-3f);
  // A negative time must still land at 0 or above, although std::fmod keeps the sign and would
  // give -30.
  EXPECT_GE(RotateSkyBox::Angle(-30, 1), 0);
  // 359.99999 rounds to 360 as a float, so the upper bound has to hold after narrowing too: 360
  // itself is excluded.
  EXPECT_LT(RotateSkyBox::Angle(359.99999, 1), 360);
  Modules::reducedEffect = 2;
  const float still = sky->GetFloat("_Rotation");
  Frames(60);
  EXPECT_EQ(sky->GetFloat("_Rotation"), still);
}

TEST_F(WorldLookTest, SpeedParticlesTurnWithTheScreensShape) {
  struct Case {
    int width, height;
    float angle;
  };
  // Width over height decides: 0.6 gives -135, and from 1 up the angle stays at -110 however wide
  // the window. Zero height gives the tall-screen angle.
  const Case cases[] = {{480, 800, -135},
                        {800, 800, -110},
                        {1920, 1080, -110},
                        {4000, 1000, -110},
                        {480, 0, -135}};  // a window without height: no division by zero
  for (const Case& c : cases)
    EXPECT_NEAR(RotateParticleSpeed::Angle(c.width, c.height, 15), c.angle, 1e-3f) << c.width;
  auto* particles = engine->CreateGameObject("ParticleSpeed")->AddComponent<RotateParticleSpeed>();
  platform::Input::screenWidth = 1280;
  platform::Input::screenHeight = 720;
  Frames(1);
  EXPECT_NEAR(particles->transform().localEulerAngles().y, -110, 1e-3f);
}

TEST_F(WorldLookTest, RotatorsTurnAboutTheirOwnZAxisAndPreviewsStopAtTheirRestingAngle) {
  auto* quads = engine->CreateGameObject("Quads")->AddComponent<RotateQuads>();
  quads->transform().SetLocalEulerAngles({30, 0, 0});
  auto* model = engine->CreateGameObject("Preview")->AddComponent<RotateZModels>();
  model->originAngle = {0, 180, 0};
  Frames(60);  // one second: 50 physics steps
  // 100 degrees over 50 steps is 2 degrees a step. The 30 frames given to the preview below are 25
  // steps and so 50 degrees.
  EXPECT_NEAR(quads->transform().localEulerAngles().z, 100, 0.01f);
  EXPECT_EQ(quads->transform().localEulerAngles().x, 30) << "only about z";
  EXPECT_EQ(model->transform().localEulerAngles().z, 0) << "a preview waits for StartRotate";
  model->StartRotate();
  Frames(30);
  EXPECT_NEAR(model->transform().localEulerAngles().z, 50, 0.01f);
  model->StopRotate();
  // Stopping discards the 50 degrees turned so far and restores originAngle; the further 30 frames
  // show that it stays there.
  EXPECT_EQ(model->transform().localEulerAngles(), Vector3(0, 180, 0));
  Frames(30);
  EXPECT_EQ(model->transform().localEulerAngles(), Vector3(0, 180, 0));
}

TEST_F(WorldLookTest, DistantCityRidesAboveTheBendAndPickupsSpinAndBob) {
  GameObject* panel = engine->CreateGameObject("PanelFakeCity");
  GameObject* camera = engine->CreateGameObject("MainCamera");
  camera->transform().localPosition = {0, 10, -13};
  auto* lift = camera->AddComponent<FakeCityLift>();
  lift->panel = panel;
  lift->depth = 320;
  RenderSettings::curvedWorld = {true, 0.3f, 0.5f, 0, 0};
  Frames(1);
  // Takes the point 320 ahead of the lifted panel. Applying the bend to it, seen from the camera,
  // must bring it back to height 0. With the bend off no lift is left.
  const Vector3 far = panel->transform().position() + Vector3(0, 0, 320);
  EXPECT_NEAR(RenderSettings::curvedWorld.Apply(far, camera->transform().position()).y, 0, 1e-3f)
      << "the bend's drop is taken back where the city stands";
  RenderSettings::curvedWorld.enabled = false;
  Frames(1);
  EXPECT_EQ(panel->transform().position().y, 0);

  GameObject* pickup = engine->CreateGameObject("Coin");
  auto* spin = engine->CreateGameObject("Model", pickup)->AddComponent<SpinPickup>();
  float low = 1e9f, high = -1e9f;
  Frames(1);
  const float first = spin->transform().localEulerAngles().y;
  // These two seconds have to cover both ends of the bob, since the distance from low to high is
  // twice bobHeight.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    low = std::min(low, spin->transform().localPosition.y);
    high = std::max(high, spin->transform().localPosition.y);
  }
  EXPECT_NE(spin->transform().localEulerAngles().y, first);
  EXPECT_NEAR(high - low, 2 * spin->bobHeight, 0.02f);
}
