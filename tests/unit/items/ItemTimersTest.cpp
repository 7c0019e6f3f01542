/*
 * Checks the panels that show how long a power-up still runs: which slot a panel takes, when its
 * clock counts, and what happens to the hero when it ends. The fixture puts the timers on one
 * holder, shares it through Modules::containMesItems, and then brings up the ground, the hero and
 * the run. The tests open panels through Modules or through the hero, let frames pass, and look
 * the panels up again by item code. Panel time counts 50 steps a second while test frames come at
 * 60, so waits are converted by 60 / 50.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TypeItems.hpp"
#include "items/ItemTimers.hpp"
#include "items/PanelShowUseItem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;

namespace {

platform::Prefab TimerPanel() {
  return {"Timer", [](GameObject& root) {
            platform::Engine& engine = root.engine();
            engine.CreateGameObject("Icon", &root)->AddComponent<platform::Image>();
            engine.CreateGameObject("RunTime", &root)->AddComponent<platform::Image>();
            engine.CreateGameObject("Number", &root)->AddComponent<platform::Text>();
          }};
}

// The timer column on a running hero.
class ItemTimersTest : public RunnerTest {
 protected:
  // The same prefab serves both columns, so a panel's side can be told only from its slot number
  // or position.
  ItemTimersTest() {
    GameObject* holder = engine->CreateGameObject("ContainMesItems");
    Modules::containMesItems = holder;
    auto* timers = holder->AddComponent<ItemTimers>();
    timers->panelShowEatItemsLeft = timers->panelShowEatItemsRight = TimerPanel();
    Ground();
    SpawnHero();
    StartRun();
  }

  // A child already marked destroyed is skipped even if the holder still lists it, so nullptr
  // means that no live panel has this code.
  PanelShowUseItem* Panel(TypeItems code) const {
    GameObject* holder = Modules::containMesItems.get();
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (auto* panel = holder->GetChild(i)->GetComponent<PanelShowUseItem>();
          panel && !holder->GetChild(i)->destroyed() && panel->codeItemNow == code)
        return panel;
    return nullptr;
  }
  // Keeps the order of the codes given and writes -1 for a code without a panel, so a closed timer
  // still has its place in the comparison.
  std::vector<int> Slots(std::initializer_list<TypeItems> codes) const {
    std::vector<int> slots;
    for (TypeItems code : codes) slots.push_back(Panel(code) ? Panel(code)->numberSlot : -1);
    return slots;
  }
};

}  // namespace

TEST_F(ItemTimersTest, SlotsFillTheColumnsAndCloseUpWhenOneEnds) {
  const std::initializer_list<TypeItems> three = {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint};
  // With neither head starts nor score boosters in stock both columns are free, so the slots count
  // up from 0: even on the left, odd on the right.
  Modules::totalHeadStart = Modules::totalScoreBooster = 0;
  for (TypeItems code : three) Modules::SetPanelShowItem(code, nullptr);
  EXPECT_EQ(Slots(three), (std::vector<int>{0, 1, 2})) << "left, right, left of the second row";
  EXPECT_EQ(Panel(TypeItems::xpoint)->transform().localPosition, platform::Vector3(-490, 60, 0));
  // Panels need some frames to close. The empty holder is asserted so that the slots below are not
  // shifted by leftovers of the first part.
  for (TypeItems code : three) Modules::RemoveProgress(code);
  Frames(30);
  ASSERT_EQ(Modules::containMesItems->childCount(), 0u);

  // with stock the buttons hold the left side: the right column only
  Modules::totalHeadStart = 2;
  for (TypeItems code : three) Modules::SetPanelShowItem(code, nullptr);
  EXPECT_EQ(Slots(three), (std::vector<int>{1, 3, 5}));
  // Slot 1 becomes free, so the magnet drops from 3 to 1 and the xpoint from 5 to 3. They move by
  // two because the left column stays closed.
  Panel(TypeItems::sneaker)->RemovePanel(false);
  Frames(30);
  EXPECT_EQ(Slots(three), (std::vector<int>{-1, 1, 3})) << "the timers above move down a row";

  // taken again, a power-up keeps its slot and its bar starts full
  Frames(60);
  // The magnet's clock has been running by now, so the 0 read below shows a restart and not a
  // panel that never counted.
  Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
  EXPECT_EQ(Panel(TypeItems::magnet)->numberSlot, 1);
  EXPECT_EQ(Panel(TypeItems::magnet)->runTimeCool, 0);
}

TEST_F(ItemTimersTest, LiftTimersRunDuringLiftsAndTheOthersStandStill) {
  Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
  Modules::SetPanelShowItem(TypeItems::hoverbike, nullptr);
  Modules::useCable = true;
  Frames(30);
  EXPECT_EQ(Panel(TypeItems::magnet)->runTimeCool, 0) << "stands still during a cable ride";
  // 30 frames are half a second, or 25 steps; asking for more than 20 leaves a little slack for
  // the start.
  EXPECT_GT(Panel(TypeItems::hoverbike)->runTimeCool, 20);
  Modules::useCable = false;
  Frames(30);
  EXPECT_GT(Panel(TypeItems::magnet)->runTimeCool, 20);

  // Set directly, without a crash: the panels have to notice the state themselves within two
  // frames.
  Modules::statusGame = StatusGame::over;
  Frames(2);
  EXPECT_EQ(Panel(TypeItems::magnet), nullptr) << "a game over clears the timers";
  EXPECT_EQ(Panel(TypeItems::hoverbike), nullptr);
}

TEST_F(ItemTimersTest, TheBoardEndsWithItsTimer) {
  // One board of the three is spent on use, which is why the panel's number reads 2 below.
  Modules::totalSkis = 3;
  hero->UseSkis();
  ASSERT_TRUE(Modules::useSkis);
  PanelShowUseItem* timer = Panel(TypeItems::hoverboard);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->gameObject().Find("Number")->GetComponent<platform::Text>()->text, "2");
  EXPECT_GE(timer->totalTime, 10 * 50);
  EXPECT_LE(timer->totalTime, 12 * 50);
  // Turns steps into frames, for example 500 steps into 600 frames, and adds half a second for the
  // panel to close and end the board.
  Frames(static_cast<int>(timer->totalTime * 60 / 50) + 30);
  EXPECT_FALSE(Modules::useSkis);
  EXPECT_EQ(Panel(TypeItems::hoverboard), nullptr);
}

TEST_F(ItemTimersTest, TheHeadStartRidesTheCableForItsTimeThenFalls) {
  // The second argument is a position, not a lane: with lanes 5 units apart, 3 is nearer to lane 1
  // than to lane 0.
  hero->RunFunctionItem(TypeItems::hoverbike, 3, true);
  EXPECT_TRUE(Modules::useCable);
  EXPECT_EQ(hero->numberLaneOld, 1) << "the lane of the given x";
  EXPECT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket);
  const int steps = Panel(TypeItems::hoverbike)->totalTime;
  // Stops 30 frames, or half a second, before the timer is due, so the height is measured at the
  // end of the ride and not just after the climb.
  Frames(steps * 60 / 50 - 30);
  EXPECT_TRUE(Modules::useCable);
  EXPECT_NEAR(Position().y, hero->jumpCableHeight, 0.01f) << "held at the ride's height while its timer runs";
  // Uses up the remaining 30 frames and leaves 60 for the end of the ride. The hero need not have
  // landed by then, so the height is just compared with that of the ride.
  Frames(90);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_LT(Position().y, hero->jumpCableHeight);
}
