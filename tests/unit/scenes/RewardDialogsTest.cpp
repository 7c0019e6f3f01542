/*
 * Plays the reward dialogs through the real scenes: mystery boxes, the free key, the first run's
 * bonus and the dialog for too few keys. Each test starts at the menu, sets counters and the game
 * status in the static Modules, then presses objects found by their path under a Canvas. Dialogs
 * and prizes take several frames, so the waits between a press and its check matter. The run-end
 * tests follow the flow on to the result page, Modules::containAchievement.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/PageOpenMysteryBox.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Device.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Text.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

// The real scenes at the menu, with what gives things away.
class Giveaways : public GameScenesTest {
 protected:
  // The input state is static, so it is cleared and given a fixed screen size before the scenes
  // boot.
  void SetUp() override {
    Input::Reset();
    Input::screenWidth = 480;
    Input::screenHeight = 800;
    BootToMenu(2);
  }
  // The free-key test installs a clock that reads a local variable of its body, so the device must
  // be reset before a later test asks for the time.
  void TearDown() override { platform::Device::Reset(); }
  // Tries each root called Canvas in turn. An unknown path is recorded as a failure with its text,
  // so the log shows which lookup went wrong.
  GameObject* Find(const std::string& path) const {
    for (GameObject* root : engine->roots())
      if (root->name == "Canvas")
        if (GameObject* found = root->Find(path)) return found;
    ADD_FAILURE() << path;
    return nullptr;
  }
  bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
  void Press(const std::string& path) {
    GameScenesTest::Press(*Find(path));
    Frames(1);
  }
  // Opens the box on the page and waits until its prize is paid.
  void OpenBox() {
    Press("ContainOpenBox/BoxPage");
    Frames(70);
  }
};

}  // namespace

TEST_F(Giveaways, TwoBoxesOfARunOpenOneAfterTheOtherThenTheRunsEndShows) {
  Modules::totalMysteryBox = 2;
  Modules::statusGame = StatusGame::over;
  RunFlowBase::Instance()->HandleGameOver();
  Frames(2);
  ASSERT_TRUE(Shown("ContainOpenBox"));
  EXPECT_EQ(Find("ContainOpenBox/TotalBox/Number")->GetComponent<platform::Text>()->text, "2");
  const int coins = Modules::totalCoin, keys = Modules::totalKey;
  // A press on the page has three meanings in this test: on a closed box it opens it, after a
  // prize it brings the next box, and with no box left it closes the page.
  OpenBox();
  EXPECT_EQ(Modules::totalMysteryBox, 1);
  EXPECT_EQ(Read("SaveMysteryBox"), "1") << "the box left is saved";
  EXPECT_FALSE(Find("ContainOpenBox/TextTitleItem")->GetComponent<platform::Text>()->text.empty());
  const auto* page = Find("ContainOpenBox/MainCamera")->GetComponent<PageOpenMysteryBox>();
  EXPECT_EQ(page->mysteryBoxUse.get(), nullptr) << "the opened box is gone";
  Press("ContainOpenBox/BoxPage");  // the next box
  ASSERT_NE(page->mysteryBoxUse.get(), nullptr) << "a new closed box";
  EXPECT_TRUE(page->mysteryBoxUse->activeInHierarchy());
  OpenBox();
  EXPECT_EQ(Modules::totalMysteryBox, 0);
  // The kind of prize is not fixed, so a rise in one of five counters is enough. Coins and keys
  // are compared with the counts before the first box, the others with fixed numbers.
  EXPECT_TRUE(Modules::totalCoin > coins || Modules::totalKey > keys || Modules::totalSkis > 5 ||
              Modules::totalHeadStart > 3 || Modules::totalScoreBooster > 0);
  Press("ContainOpenBox/BoxPage");
  EXPECT_FALSE(Shown("ContainOpenBox"));
  EXPECT_TRUE(Modules::containAchievement->activeSelf()) << "the result page follows the last box";
}

TEST_F(Giveaways, AChestBoxFromTheShopOpensAtOnceAndReturnsToTheShop) {
  Press("UIMenu/ButtonShop");
  Modules::totalCoin = 2000;
  Frames(2);
  Press("ContainShopItem/PanelBuyItem/ScrollView/Content/RowItem3/AllElements/ShopItem3");
  ASSERT_TRUE(Shown("ContainOpenBox"));
  EXPECT_EQ(Modules::totalCoin, 0);
  Press("ContainOpenBox/BoxPage");
  Press("ContainOpenBox/BoxPage");
  EXPECT_TRUE(Shown("ContainOpenBox")) << "a tap during the opening does nothing";
  Frames(70);
  Press("ContainOpenBox/BoxPage");
  EXPECT_FALSE(Shown("ContainOpenBox"));
  EXPECT_TRUE(Shown("ContainShopItem"));
  EXPECT_EQ(Modules::totalMysteryBox, 0);
}

TEST_F(Giveaways, TheFreeKeyIsPaidWhenTheHouseCardRunsToItsEndAndNotWhenItIsClosed) {
  platform::DateTime now{2027, 1, 3, 12, 0, 0};
  // The clock reads now by reference, so setting its hour later moves the game's time: the key is
  // stamped at 12:00 and asked for at 13:00.
  platform::Device::SetClock([&] { return now; });
  Modules::SaveNewDateTime("GetKey");
  now.hour = 13;
  const int keys = Modules::totalKey;
  Press("UIMenu/ButtonKeys");
  Frames(30);
  ASSERT_TRUE(Shown("GetKeysBox"));
  struct Sound : platform::AudioOutput {
    void Started(platform::AudioSource&) override {}
    void Stopped(platform::AudioSource&) override {}
    void SetPaused(bool now) override { paused = now; }
    bool paused = false;
  } sound;
  platform::AudioOutput::Install(&sound);
  Press("GetKeysBox/Panel/FreeKeysWatch");
  ASSERT_TRUE(Shown("HouseCard"));
  EXPECT_TRUE(sound.paused) << "the game's sound waits under the card";
  EXPECT_EQ(Find("HouseCard/TextName")->GetComponent<platform::Text>()->text, "Alice")
      << "the first character still locked, by its name";
  EXPECT_EQ(Find("HouseCard/Price/TextPrice")->GetComponent<platform::Text>()->text, "5000");
  Frames(60 * 5 + 10);
  EXPECT_FALSE(Shown("HouseCard"));
  EXPECT_FALSE(sound.paused);
  // The output is a local object, so it is taken out before the test ends and the object dies.
  platform::AudioOutput::Install(nullptr);
  EXPECT_EQ(Modules::totalKey, keys + 1);

  // One more hour passes after the paid key, so the card is offered again.
  now.hour = 14;
  Frames(70);
  Press("GetKeysBox/Panel/FreeKeysWatch");
  ASSERT_TRUE(Shown("HouseCard"));
  Press("HouseCard/AdClose");
  EXPECT_FALSE(Shown("HouseCard"));
  EXPECT_EQ(Modules::totalKey, keys + 1) << "a card closed early pays nothing";
}

TEST_F(Giveaways, TheFirstRunsEndGivesTheBonusOnceThenTheNotEnoughKeysDialogEndsTheRun) {
  Modules::statusGame = StatusGame::over;
  const int coins = Modules::totalCoin;
  RunFlowBase::Instance()->EndRunForGood();
  Frames(30);
  ASSERT_TRUE(Shown("BonusFirstBox"));
  EXPECT_EQ(Modules::totalCoin, coins + 5000);
  EXPECT_FALSE(Modules::containAchievement->activeSelf()) << "the run is booked when the bonus closes";
  Press("BonusFirstBox/Panel/BonusFirstOkay");
  Frames(30);
  EXPECT_FALSE(Shown("BonusFirstBox"));
  EXPECT_TRUE(Modules::containAchievement->activeSelf()) << "booked: the result page";

  // The page is hidden by hand, so that its return at the end can only come from the keys dialog.
  Modules::containAchievement->SetActive(false);
  Modules::totalKey = 0;
  GameObject* dialog = Find("MessageBuyKeys");
  dialog->SetActive(true);
  platform::SendCall(*dialog, "StartShowMessage");
  Frames(30);
  Press("MessageBuyKeys/Panel/BuyKeysApply");
  Frames(30);
  EXPECT_FALSE(Shown("MessageBuyKeys"));
  EXPECT_FALSE(Shown("BonusFirstBox")) << "the bonus is given once";
  EXPECT_TRUE(Modules::containAchievement->activeSelf());
}
