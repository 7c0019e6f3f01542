#include <gtest/gtest.h>

#include "core/MainPageBase.hpp"
#include "core/TextLoading.hpp"
#include "platform/Store.hpp"
#include "scenes/GameScenes.hpp"
#include "track/TerrainController.hpp"
#include "ui/PageMainGame.hpp"
#include "ui/RunHud.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

using Loading = ModulesTest;

TEST_F(Loading, TextCyclesItsDotsOnceASecond) {
  auto* loading = engine->CreateGameObject("Loading")->AddComponent<TextLoading>();
  loading->textLoading = engine->CreateGameObject("Text")->AddComponent<platform::Text>();
  loading->CallStart();
  std::vector<std::string> seen;
  Frames(15);  // the first change after 0.25 s
  for (int second = 0; second < 5; ++second) {
    Frames(1);
    seen.push_back(loading->textLoading->text);
    Frames(59);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

TEST_F(Loading, LoadingSceneFillsThePoolThenTheMainGameShowsTheTrack) {
  std::vector<std::string> errors;
  ASSERT_TRUE(RegisterGameScenes(*engine, errors)) << errors.front();
  ASSERT_TRUE(engine->LoadScene("Loading"));
  int frames = 0;
  while (engine->activeScene() != "MainGame" && frames < 60 * 60) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(engine->activeScene(), "MainGame");
  // the launch was counted and the saved progress read on the way
  EXPECT_EQ(Modules::totalUseGame, 1);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1);
  auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetPercent(), 1.0f);
  EXPECT_GE(frames, pool->totalObject) << "one segment a physics step";
  Frames(1);
  TerrainController* terrain = TerrainController::Instance();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(static_cast<int>(terrain->listShowTerrain.size()), terrain->maxShowTerrainFront);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  ASSERT_NE(Modules::listResources.get(), nullptr) << "the resource holder survives the scene change";
  EXPECT_EQ(Modules::audioSource.size(), 8u);

  // a tap starts the run; the track then scrolls and scores (once the tutorial is done)
  Modules::gameGuide = "NO";
  Modules::autoTapPlay = true;
  Modules::MainPage()->ResetGame();
  Frames(180);  // the camera's move from the menu pose, then the runner's start clip
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  Frames(120);
  EXPECT_GT(Modules::scorePlayer, 10);
  const auto* page = dynamic_cast<const PageMainGame*>(Modules::MainPage());
  ASSERT_TRUE(page && page->hud);
  EXPECT_EQ(page->hud->parts.textScorePlay->text, TerrainController::ScoreText(Modules::scorePlayer));

  // leaving the world ends the run at once: the scene's run flow books it, and the
  // main page's reset puts the run back for the next one
  Modules::mainCharacter->transform().localPosition = {30, -80, 0};
  Frames(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_TRUE(Modules::containAchievement->activeSelf()) << "the game over was booked: its result page shows";
  Modules::MainPage()->ResetGame();
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Modules::scorePlayer, 0);
}
