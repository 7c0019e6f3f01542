// The menu of the real scenes shows the saved choice of runner and board, and
// the parked police car that leaves with the track once a run is under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "runner/HeroController.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/GameScenes.hpp"
#include "track/TerrainController.hpp"
#include "track/TerrainInformation.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;

namespace {

class MenuCast : public GameScenesTest {
 protected:
  // Saves have to be written before this runs, since the menu shows the saved choice once it is
  // up.
  void Boot() {
    BootToMenu(2);
    page = dynamic_cast<PageMainGame*>(Modules::MainPage());
    ASSERT_NE(page, nullptr);
  }
  PageMainGame* page = nullptr;
};

TEST_F(MenuCast, TheMenuShowsTheSavedRunnerOnTheSavedBoard) {
  Saved("SaveBodyHero", "005");
  Saved("SaveSkisHero", "008");
  Boot();
  GameObject* runner = Modules::mainCharacter.get();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->GetComponent<HeroController>()->codeBody, "N05");
  GameObject* deck = runner->Find("BoneSkis/Skis/Deck");
  ASSERT_NE(deck, nullptr) << "the board stands under the feet in the menu";
  const auto& looks = CharacterArt::BoardLooks();
  ASSERT_GE(looks.size(), 8u);
  // Board codes count from 1 and the list from 0, so 008 is entry 7; the size check above keeps
  // that index in range.
  EXPECT_EQ(deck->GetComponent<platform::MeshRenderer>()->mesh, looks[7].mesh) << "board 008";

  page->StartMainGame();
  Frames(2);
  EXPECT_EQ(runner->Find("BoneSkis/Skis"), nullptr) << "the run starts without it";
}

TEST_F(MenuCast, ThePoliceCarParksOnTheFirstSegmentAndIsHiddenFiveSecondsIntoTheRun) {
  Modules::gameGuide = "NO";
  Boot();
  // The Ref turns false once its object is destroyed, which a raw pointer cannot tell; that is how
  // the old car is seen to be gone after the reset.
  const platform::Ref<GameObject> first = page->carPolice;
  GameObject* car = first.get();
  ASSERT_NE(car, nullptr);
  ASSERT_FALSE(page->terrainController->listShowTerrain.empty());
  EXPECT_EQ(car->parent(), &page->terrainController->listShowTerrain.front()->gameObject())
      << "it moves with the track";
  EXPECT_TRUE(car->activeInHierarchy());

  page->StartMainGame();
  // 294 frames, then 12 more, make 4.9 s and 5.1 s, on either side of the five-second mark.
  Frames(60 * 4.9f);
  EXPECT_TRUE(car->activeSelf()) << "still there 4.9 s after the start";
  Frames(12);
  EXPECT_FALSE(car->activeSelf()) << "hidden after 5 s";

  // The hidden car is destroyed and replaced, not shown again, so carPolice has to be read anew
  // after a reset; the car pointer from before is no longer valid.
  page->ResetGame();
  Frames(1);
  EXPECT_FALSE(first) << "each reset makes its own";
  ASSERT_NE(page->carPolice.get(), nullptr);
  EXPECT_TRUE(page->carPolice->activeInHierarchy());
}

}  // namespace
