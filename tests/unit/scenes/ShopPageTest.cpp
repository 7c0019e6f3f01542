/*
 * Buys from the shop in the real scenes. SetUp boots to the menu, gives 1600 coins and enters
 * through the shop button; the tests then press rows and buttons found by path and compare what is
 * shown with the counters in Modules. They cover prices, the height of open and closed rows, and
 * the ways out: back to the menu or straight into a run.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Text.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

// The real scenes: the menu's SHOP button opens the shop.
class ShopPage : public GameScenesTest {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::screenWidth = 480;
    Input::screenHeight = 800;
    BootToMenu(2);
    // Set before the shop opens, so that the first shown total is already 1600.
    Modules::totalCoin = 1600;
    Press(*Find("UIMenu/ButtonShop"));
    Frames(2);  // the rows are laid out
    ASSERT_TRUE(Shop()->activeInHierarchy());
  }
  // Callers use the result at once, so a wrong path is first recorded as a failure with its text.
  GameObject* Find(const std::string& path) const {
    for (GameObject* root : engine->roots())
      if (root->name == "Canvas")
        if (GameObject* found = root->Find(path)) return found;
    ADD_FAILURE() << path;
    return nullptr;
  }
  GameObject* Shop() const { return Find("ContainShopItem"); }
  std::string Text(const std::string& path) const { return Find(path)->GetComponent<platform::Text>()->text; }
};

}  // namespace

TEST_F(ShopPage, UpgradesAreBoughtFromTheirTabAndTheBackKeyGoesHome) {
  EXPECT_FALSE(Modules::containMainGame->activeSelf());
  EXPECT_EQ(Text("ContainShopItem/TotalCoin/Number"), "1600");
  Press(*Find("ContainShopItem/ShopTabUpgrades"));
  Frames(2);
  const std::string row = "ContainShopItem/PanelUpgrades/ScrollView/Content/RowUpgrade0/AllElements/";
  EXPECT_EQ(Text(row + "ShopUpgrade0/Cost"), "500");
  Press(*Find(row + "ShopUpgrade0"));
  EXPECT_EQ(Modules::levelUpgradeRocket, 1);
  EXPECT_EQ(Text("ContainShopItem/TotalCoin/Number"), "1100");
  EXPECT_EQ(Text(row + "ShopUpgrade0/Cost"), "1000");
  // The 1600 coins fall to 1100 after the first level and to 100 after the second at 1000, so the
  // third press buys nothing and shows the error.
  Press(*Find(row + "ShopUpgrade0"));
  Press(*Find(row + "ShopUpgrade0"));
  EXPECT_EQ(Modules::levelUpgradeRocket, 2);
  EXPECT_EQ(Text(row + "Error"), AllLanguages::shopNotEnough()[0]);
  Frames(70);
  EXPECT_FALSE(Find(row + "Error")->activeSelf()) << "the error goes after a second";

  Input::BackKey();
  Frames(2);
  EXPECT_FALSE(Shop()->activeSelf());
  EXPECT_TRUE(Modules::containMainGame->activeSelf());
  // Further frames give the same back press time to reach the menu, where it must not open the
  // settings.
  Frames(30);
  EXPECT_FALSE(Find("MessageSetting")->activeSelf()) << "the back key that left the shop opens nothing";
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(ShopPage, ARowOpensOnATapAndClosesTheOtherRows) {
  Modules::totalCoin = 5000;
  const std::string rows = "ContainShopItem/PanelBuyItem/ScrollView/Content/";
  // Looks the row up anew at each call; a closed row is 80 high and an open one 160.
  auto height = [&](const char* row) {
    return Find(rows + row)->GetComponent<platform::RectTransform>()->sizeDelta.y;
  };
  Press(*Find(rows + "RowItem2/AllElements/ButDown"));
  Frames(15);
  EXPECT_EQ(height("RowItem2"), 160);
  Press(*Find(rows + "RowItem4/AllElements/ButDown"));
  Frames(15);
  EXPECT_EQ(height("RowItem2"), 80);
  EXPECT_EQ(height("RowItem4"), 160);
  Press(*Find(rows + "RowItem4/AllElements/ShopItem4"));
  EXPECT_EQ(Modules::totalHeadStart, 4);
  EXPECT_EQ(Text(rows + "RowItem4/AllElements/Total"), AllLanguages::shopTotal()[0] + " 4");
  EXPECT_EQ(height("RowItem4"), 160) << "the buy button does not close its row";
}

TEST_F(ShopPage, PlayStartsARunAtOnce) {
  Press(*Find("ContainShopItem/ButtonPlay"));
  // Ends as soon as play begins; 300 frames are the limit.
  for (int i = 0; i < 300 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(Shop()->activeSelf());
}
