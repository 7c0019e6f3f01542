/*
 * Plays the page where characters and boards are bought and chosen, with clicks sent through the
 * real input path. Each test starts with the page opened from the menu, presses thumbnails and
 * buttons, and reads the result from the button captions and from the shared state in Modules.
 * Coins and unlocks are written straight into Modules to set up a case. A press takes six frames,
 * which matters where a caption is shown for a limited time.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/PageNavigation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

// The real scenes: the menu's HERO button opens the characters and boards page.
class HeroPage : public GameScenesTest {
 protected:
  // The screen size is set before the scenes load, since presses are placed by it and the drag
  // below is measured in its pixels.
  void SetUp() override {
    Input::Reset();
    Input::screenWidth = 480;
    Input::screenHeight = 800;
    BootToMenu(2);
    Press(*Find("UIMenu/ButtonHero"));
    Frames(12);  // a thumbnail a physics step
    ASSERT_TRUE(Page()->activeInHierarchy());
  }
  // The flag is static and would outlive the test, so it is cleared for whichever test runs next.
  void TearDown() override { PageNavigation::menuNeedsReset = false; }
  // Searches below the root named "Canvas" and takes paths relative to it. A path that isn't found
  // is reported by name before null is returned.
  GameObject* Find(const std::string& path) const {
    for (GameObject* root : engine->roots())
      if (root->name == "Canvas")
        if (GameObject* found = root->Find(path)) return found;
    ADD_FAILURE() << path;
    return nullptr;
  }
  GameObject* Page() const { return Find("ContainHeroConstruct"); }
  // The text on a tab's buy button, which tells the state of the viewed item: its price while
  // locked, or the words for unlocked, selected or not enough coins.
  std::string Caption(const char* tab, const char* button) const {
    return Find(std::string("ContainHeroConstruct/") + tab + "/" + button + "/Text")
        ->GetComponent<platform::Text>()
        ->text;
  }
  // Takes a path within the page. Declaring it hides the fixture's Press() for objects, which the
  // using line below brings back.
  void Press(const std::string& path) { GameScenesTest::Press(*Find("ContainHeroConstruct/" + path)); }
  using GameScenesTest::Press;
};

// Captions are compared with the texts of language 0, so the wording may change without breaking
// the tests.
const std::string& Words(const AllLanguages::Texts& texts) { return AllLanguages::Get(texts, 0); }

}  // namespace

TEST_F(HeroPage, ACharacterIsUnlockedForItsPriceAndSelectedWithoutEndingTheMenu) {
  EXPECT_FALSE(Find("UIMenu")->activeSelf()) << "the page shows its 3D view in place of the menu";
  EXPECT_EQ(Find("ContainHeroConstruct/PanelBuyHero/Strip/Content")->childCount(), 7u);
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), Words(AllLanguages::heroSelected()));

  Press("PanelBuyHero/Strip/Content/HeroThumb002");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), "5000");
  // One coin short of the price, to test the limit itself.
  Modules::totalCoin = 4999;
  Press("PanelBuyHero/HeroBuy");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), Words(AllLanguages::heroNotEnough()));
  // The coins now suffice, but the error caption of the last press is still up, so this press must
  // not buy.
  Modules::totalCoin = 5000;
  Press("PanelBuyHero/HeroBuy");
  EXPECT_EQ(Modules::codeHeroUse, "001") << "a tap during the error caption does nothing";
  // About a second, enough for the price to come back and the button to work again.
  Frames(60);
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), "5000");
  Press("PanelBuyHero/HeroBuy");
  EXPECT_EQ(Modules::totalCoin, 0) << "exactly the price";
  EXPECT_EQ(Modules::codeHeroUse, "002");
  EXPECT_EQ(Modules::listHeroUnlock, (Modules::TextList{"001", "002"}));
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), Words(AllLanguages::heroSelected()));
  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "choosing is no game over";

  // Pressing a thumbnail views a character without choosing it: 001 shows as unlocked, yet 002 is
  // still the one in use when the save is loaded below.
  Press("PanelBuyHero/Strip/Content/HeroThumb001");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), Words(AllLanguages::heroUnlocked()));
  Press("PanelBuyHero/Strip/Content/HeroThumb002");

  // Wiped in memory first, so the values checked after loading can only have come from the save.
  Modules::codeHeroUse = Modules::codeSkisUse = "";
  Modules::listHeroUnlock.clear();
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::codeHeroUse, "002") << "the choice and the unlock are saved";
  EXPECT_EQ(Modules::listHeroUnlock, (Modules::TextList{"001", "002"}));

  Press("ButtonHome");
  Frames(2);
  EXPECT_TRUE(Find("UIMenu")->activeSelf());
  ASSERT_NE(Modules::mainCharacter.get(), nullptr);
  EXPECT_EQ(Modules::mainCharacter->name, "Character 002") << "the menu's runner is the new one";
}

TEST_F(HeroPage, TheBoardsTabSellsBoardsAndAnUnlockedOneIsSelectedForFree) {
  Press("HeroTabBoards");
  Frames(12);
  EXPECT_EQ(Find("ContainHeroConstruct/PanelBuySkis/Strip/Content")->childCount(), 10u);
  // Board 004 is unlocked without a purchase. With 100 coins, any charge for selecting it would
  // show in the total.
  Modules::listSkisUnlock = {"001", "004"};
  Modules::totalCoin = 100;
  Press("PanelBuySkis/Strip/Content/BoardThumb004");
  EXPECT_EQ(Caption("PanelBuySkis", "BoardBuy"), Words(AllLanguages::heroUnlocked()));
  Press("PanelBuySkis/BoardBuy");
  EXPECT_EQ(Modules::codeSkisUse, "004");
  EXPECT_EQ(Modules::totalCoin, 100);
  Press("PanelBuySkis/Strip/Content/BoardThumb002");
  EXPECT_EQ(Caption("PanelBuySkis", "BoardBuy"), "3000");
}

TEST_F(HeroPage, TheStripGainsAThumbnailAStepScrollsToTheChoiceAndADragBringsTheOthersIntoReach) {
  Press("ButtonHome");
  // Set while the page is closed, so that it opens on 007, whose thumbnail is the last to be
  // added.
  Modules::listHeroUnlock = {"001", "007"};
  Modules::codeHeroUse = "007";
  Press(*Find("UIMenu/ButtonHero"));
  GameObject* content = Find("ContainHeroConstruct/PanelBuyHero/Strip/Content");
  const auto* strip = Find("ContainHeroConstruct/PanelBuyHero/Strip")->GetComponent<platform::ScrollRect>();
  ASSERT_NE(strip, nullptr);
  std::size_t before = content->childCount();
  // A frame may pass without a physics step and add nothing, so the loop waits for the count and
  // gives up after 30 frames.
  for (int frame = 0; frame < 30 && before < 7; ++frame) {
    EXPECT_EQ(strip->position(), 0) << "no scroll before the last thumbnail";
    Frames(1);  // at most one physics step in a frame of 1/60 s
    EXPECT_LE(content->childCount(), before + 1);
    before = content->childCount();
  }
  ASSERT_EQ(before, 7u);
  Frames(2);
  EXPECT_GT(strip->position(), 0) << "scrolled to the last character, the one chosen";

  // 006 lies next to the choice and is within reach. Its price then serves as a marker: had the
  // press on 001 counted, the caption would say unlocked.
  Press("PanelBuyHero/Strip/Content/HeroThumb006");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), "15000");
  Press("PanelBuyHero/Strip/Content/HeroThumb001");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), "15000")
      << "a thumbnail scrolled out of the strip takes no press";

  // a drag to the right scrolls back to the first thumbnails
  platform::UiPlacement placement;
  ASSERT_TRUE(platform::PlaceOnScreen(*Find("ContainHeroConstruct/PanelBuyHero/Strip"), Input::screenWidth,
                                      Input::screenHeight, placement));
  const platform::Vector2 from = placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f);
  Input::PointerDown(0, from);
  Frames(1);
  // Ten moves of 40 pixels, one per frame, add up to 400, so the strip sees a drag in progress and
  // not a single jump.
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(0, from + platform::Vector2{40.0f * static_cast<float>(i), 0});
    Frames(1);
  }
  Input::PointerUp(0, from + platform::Vector2{400, 0});
  // Leaves time for the strip to come to rest. Exactly 0 means it stopped at its start and was not
  // pulled past it.
  Frames(30);
  EXPECT_EQ(strip->position(), 0);
  Press("PanelBuyHero/Strip/Content/HeroThumb001");
  EXPECT_EQ(Caption("PanelBuyHero", "HeroBuy"), Words(AllLanguages::heroUnlocked()));
}
