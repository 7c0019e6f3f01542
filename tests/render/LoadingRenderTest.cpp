#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "flow/LoadController.hpp"
#include "platform/GameObject.hpp"
#include "render/RenderFixture.hpp"
#include "scenes/GameScenes.hpp"
#include "track/CreatePoolTerrains.hpp"

namespace {

class LoadingScreen : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    std::vector<std::string> errors;
    ASSERT_TRUE(RegisterGameScenes(*engine, errors));
    ASSERT_TRUE(engine->LoadScene("Loading"));
  }
  void TearDown() override {
    RenderTest::TearDown();
    Modules::RestoreInitialValues();
    SaveLoadData::Close();
  }
  float Progress() const {
    auto* pool = Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
    return pool ? pool->GetPercent() : 0;
  }
};

// The bar's fill spans x 64 to 416 at height 240 on the 480 x 800 screen.
constexpr float barLeft = 64, barRight = 416, barHeight = 240;

}  // namespace

TEST_F(LoadingScreen, TheFirstFrameShowsTheBarTheTextAndTheSky) {
  const Picture first = Frame();
  // the sky's gradient: lighter at the top than at the bottom, and never black
  const platform::Color top = first.AtScreen({240, 790}), bottom = first.AtScreen({240, 10});
  EXPECT_GT(top.b, bottom.b + 0.2f);
  EXPECT_GT(bottom.b, 0.3f);
  // the empty bar is its dark track, with the loading text's white glyphs below it
  EXPECT_LT(ColorDistance(first.AtScreen({240, barHeight}), {0.08f, 0.17f, 0.38f, 1}), 0.08f);
  EXPECT_GT(first.Count(140, 180, 340, 222, [](const platform::Color& c) { return c.r + c.g + c.b > 2.7f; }),
            100);
}

TEST_F(LoadingScreen, TheFillFollowsThePoolInTheBlendOfItsColours) {
  Frames(1);
  const LoadController* controller = engine->Find("LoadController")->GetComponent<LoadController>();
  for (float wanted : {0.25f, 0.5f, 1.0f}) {
    for (int frames = 0; Progress() < wanted && frames < 600; ++frames) Frames(1);
    Frames(2);  // the bar is polled every 0.02 s
    const Picture picture = Frame();
    const float shown = Progress();
    const float end = barLeft + (barRight - barLeft) * shown;
    const platform::Color expected =
        platform::Color::Lerp(controller->colorStart, controller->colorEnd, shown);
    SCOPED_TRACE(shown);
    EXPECT_LT(ColorDistance(picture.AtScreen({(barLeft + end) / 2, barHeight}), expected), 0.04f);
    if (shown < 1) {
      EXPECT_GT(ColorDistance(picture.AtScreen({end + 12, barHeight}), expected), 0.2f);
    }
  }
}
