/*
 * Checks pickups from their placement on the track to their effect on the hero: when they show,
 * who may take or attract them, what each kind does, and how lifts, balloons and the bonus road
 * begin and end. The fixture builds pools, timers, ground and hero in that order and starts the
 * run. Tests then place pickups with Pickup and either let the track carry them to the hero, hand
 * them to HeroPickups::Take, or call RunFunctionItem. Results are read mostly from the shared
 * state in Modules, which the tests also set directly to reach a situation without playing up to
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainPageBase.hpp"
#include "core/TypeItems.hpp"
#include "items/EffectUpScore.hpp"
#include "items/HeroPickups.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "items/ItemTimers.hpp"
#include "items/MagnetController.hpp"
#include "items/MoveToMagnet.hpp"
#include "items/PlayParticle.hpp"
#include "platform/Animator.hpp"
#include "platform/Camera.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/ui/Text.hpp"
#include "runner/CameraController.hpp"
#include "scenes/TrackBuilder.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/EnemyController.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

// A running hero on a scrolling strip of ground, the high-items component with
// one eaten effect of each kind, and the item timers.
class PickupsTest : public RunnerTest {
 protected:
  // Pools and timers are registered in Modules before the hero is spawned and the run starts, so
  // they are in place from the first running frame.
  PickupsTest() {
    GameObject* pool = engine->CreateGameObject("PoolOthers");
    Modules::poolOthers = pool;
    high = pool->AddComponent<HighItemsController>();
    // Each list gets exactly one effect, with its particle system on a child, so EatenEffect can
    // look at index 0 without searching.
    for (auto* list : {&high->listParEatCoins, &high->listParEatItems}) {
      GameObject* effect = engine->CreateGameObject("Eat", pool);
      effect->AddComponent<PlayParticle>();
      engine->CreateGameObject("Sparks", effect)->AddComponent<platform::ParticleSystem>();
      list->emplace_back(effect);
    }
    GameObject* timers = engine->CreateGameObject("ContainMesItems");
    auto* display = timers->AddComponent<ItemTimers>();
    // The panel prefab builds no children: these tests ask whether a timer exists and how long it
    // lasts, not what it displays.
    display->panelShowEatItemsLeft = display->panelShowEatItemsRight = {"Timer", [](GameObject&) {}};
    Modules::containMesItems = timers;
    Ground();
    SpawnHero();
    StartRun();
  }

  // A pickup on the track at `place`, started as a segment's placement starts it.
  ItemInformation* Pickup(TypeItems kind, Vector3 place, bool start = true) {
    GameObject* object = TrackBuilder::BuildPickup(kind, track->gameObject());
    object->transform().localPosition = place;
    auto* item = object->GetComponent<ItemInformation>();
    // CallStart decides at once whether the pickup shows. Pass start = false when heightItem,
    // percentShow or objectOther must be set before that decision, then call it yourself.
    if (start) item->CallStart();
    return item;
  }
  bool EatenEffect(bool coins) const {
    return (coins ? high->listParEatCoins : high->listParEatItems)[0]->GetComponent<PlayParticle>()->IsPlay();
  }
  // A pickup can be active while its model is still hidden, so the two are asked separately.
  // ModelShown relies on the model being the first child.
  static bool Shown(const ItemInformation* item) { return item->gameObject().activeSelf(); }
  static bool ModelShown(const ItemInformation* item) { return item->gameObject().GetChild(0)->activeSelf(); }

  HighItemsController* high = nullptr;
};

}  // namespace

TEST_F(PickupsTest, CoinsAreTakenByTouchingThemAndOnlyInTheRunnersLane) {
  std::vector<ItemInformation*> mine, beside;
  // Five coins in the hero's lane at z 60, 65, 70, 75 and 80. The three beside them are one lane
  // over at x 5, so they pass the hero without being touched.
  for (int i = 0; i < 5; ++i) mine.push_back(Pickup(TypeItems::coin, {0, 1, 60.0f + 5.0f * i}));
  for (int i = 0; i < 3; ++i) beside.push_back(Pickup(TypeItems::coin, {5, 1, 60.0f + 5.0f * i}));
  EXPECT_TRUE(mine[0]->startNow && mine[0]->checkShowItems);
  EXPECT_FALSE(ModelShown(mine[0])) << "a coin beyond 50 units keeps its model hidden";
  // 40 frames must carry the first coin from 60 to within 50 units but not yet to the hero. A
  // change of running speed can upset this wait.
  Frames(40);
  EXPECT_TRUE(ModelShown(mine[0])) << "revealed once within 50 units";
  EXPECT_EQ(Modules::coinPlayer, 0);
  // Stops on the very frame of the first coin, while the effect is still playing; a fixed wait
  // could miss it.
  FramesUntil([] { return Modules::coinPlayer == 1; });
  EXPECT_TRUE(EatenEffect(true));
  Frames(200);
  EXPECT_EQ(Modules::coinPlayer, 5);
  for (const ItemInformation* coin : mine) EXPECT_FALSE(Shown(coin) || coin->startNow) << "taken and spent";
  for (const ItemInformation* coin : beside) EXPECT_FALSE(Shown(coin)) << "retired 10 units behind";
}

TEST_F(PickupsTest, AGroundCoinPlacedOrWaitingDuringAFlightStaysHiddenAndCannotBeTaken) {
  // Placed before the flight begins, so it is active, but its model is still hidden at 70 units.
  // The flight then has to keep it from being revealed.
  ItemInformation* waiting = Pickup(TypeItems::coin, {0, 1, 70});
  Modules::useRocket = true;
  ItemInformation* placed = Pickup(TypeItems::coin, {0, 1, 70});
  // Not started yet, because heightItem has to be set before CallStart, which would otherwise
  // treat it as a ground coin and hide it.
  ItemInformation* highCoin = Pickup(TypeItems::coin, {0, 1, 70}, false);
  highCoin->heightItem = true;
  highCoin->CallStart();
  EXPECT_FALSE(Shown(placed)) << "a ground coin placed during a jetpack flight hides";
  EXPECT_TRUE(Shown(highCoin));
  Frames(90);
  EXPECT_TRUE(Shown(waiting));
  EXPECT_FALSE(ModelShown(waiting)) << "not revealed during the flight";
  EXPECT_TRUE(ModelShown(highCoin));
  EXPECT_FALSE(waiting->CanTake());
  // Take is called directly, past the contact test, to show that it refuses a hidden coin by
  // itself.
  hero->gameObject().GetComponent<HeroPickups>()->Take(*waiting);
  EXPECT_EQ(Modules::coinPlayer, 0) << "a coin with its model hidden is not taken";
}

TEST_F(PickupsTest, APlacementShowsThePickupByGameStateDistanceAndGuide) {
  // The distances lie on both sides of a limit: in the menu 25 stays hidden and 35 shows, while in
  // play even 5 shows. After a game over not even 80 helps, and an active guide hides a pickup
  // that play alone would show.
  struct Case {
    StatusGame status;
    float z;
    const char* guide;
    bool shown;
  } const cases[] = {
      {StatusGame::play, 5, "NO", true},         {StatusGame::menu, 25, "NO", false},
      {StatusGame::menu, 35, "NO", true},        {StatusGame::start, 25, "NO", false},
      {StatusGame::flyScene, 35, "NO", true},    {StatusGame::over, 80, "NO", false},
      {StatusGame::bonusEffect, 5, "NO", false}, {StatusGame::play, 40, "YES", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.status)) + " z " + std::to_string(c.z) + " guide " + c.guide);
    Modules::statusGame = c.status;
    Modules::gameGuide = c.guide;
    const ItemInformation* item = Pickup(TypeItems::magnet, {0, 1, c.z});
    EXPECT_EQ(Shown(item), c.shown);
    EXPECT_EQ(item->startNow, c.shown);
  }
  // The last case left the guide on, which would hide the box below for the wrong reason.
  Modules::gameGuide = "NO";
  Modules::statusGame = StatusGame::bonusEffect;
  // The state and distance are those of the hidden bonusEffect case above, so the different result
  // comes from the bonus road and its box.
  Modules::useBonus = true;
  EXPECT_TRUE(Shown(Pickup(TypeItems::boxBonus, {0, 10, 5}))) << "on the bonus road its boxes show near too";
}

TEST_F(PickupsTest, APickupThatDoesNotShowItselfShowsItsSubstituteGroupChildByChild) {
  GameObject* group = engine->CreateGameObject("Group", &track->gameObject());
  for (int i = 0; i < 2; ++i) {
    GameObject* coin = TrackBuilder::BuildPickup(TypeItems::coin, *group);
    coin->transform().localPosition = {0, 1, 40.0f + 5 * i};
  }
  ItemInformation* item = Pickup(TypeItems::jetpack, {0, 1, 40}, false);
  // 30 is the chance in percent that the pickup shows itself; the other 70 go to the group in
  // objectOther.
  item->percentShow = 30;
  item->objectOther = group;
  int itself = 0, substitute = 0, both = 0;
  for (int i = 0; i < 400; ++i) {
    // Both are reset in every round. Otherwise a group left active by an earlier round would be
    // counted again, and a hidden pickup would start from the wrong state.
    group->SetActive(false);
    item->gameObject().SetActive(true);
    item->CallStart();
    if (Shown(item)) ++itself;
    if (group->activeSelf()) {
      ++substitute;
      // Activating the group is not enough: its children must have been started as well, or they
      // would be visible without being ready to take.
      EXPECT_TRUE(group->GetChild(0)->GetComponent<ItemInformation>()->startNow);
      EXPECT_TRUE(group->GetChild(1)->GetComponent<ItemInformation>()->startNow);
    }
    if (Shown(item) && group->activeSelf()) ++both;
  }
  EXPECT_EQ(both, 0);
  // Together with both == 0 this proves that every round showed exactly one of the two, never
  // neither.
  EXPECT_EQ(itself + substitute, 400);
  // 70 % of 400 is 280. The usual random spread is about 9, so a margin of 40 hardly ever fails by
  // chance.
  EXPECT_NEAR(substitute, 280, 40) << "about 70 % show the substitute";
}

TEST_F(PickupsTest, AttractionAreasPullOnlyTheCoinsTheirOwnerMay) {
  // coin offsets from the hero: the lanes' areas take only a coin passed over in the hero's lane
  struct Case {
    Vector3 offset;
    TypeMagnet type;
    bool magnet, sneakers;
    bool pulled;
  } const cases[] = {
      {{0, -1, -1}, TypeMagnet::sneaker, false, true, true},
      {{0.6f, -1, -1}, TypeMagnet::sneaker, false, true, false},
      {{0, 1, -1}, TypeMagnet::sneaker, false, true, false},
      {{0, -1, 1}, TypeMagnet::sneaker, false, true, false},
      {{0.6f, 1, 1}, TypeMagnet::magnet, true, false, true},
      {{0, -1, -1}, TypeMagnet::hoverboard, false, true, false},
      {{0, -1, -1}, TypeMagnet::hoverboard, false, false, true},
      {{0, -1, -1}, TypeMagnet::sneaker, true, true, false},
  };
  // With the world paused the coin keeps its offset from the hero, so the geometry in the table is
  // what the area sees.
  Modules::statusGame = StatusGame::pause;  // the world stands still
  int n = 0;
  // The first four cases vary the place: the sneaker area wants the coin in line, below and
  // behind. The magnet takes it from a place that fails all three. The last three are about
  // precedence: sneakers silence the board's area, and a magnet silences the sneakers'.
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    Modules::useMagnet = c.magnet;
    Modules::usePower = c.sneakers;
    GameObject* areaObject = engine->CreateGameObject("Area", &hero->gameObject());
    auto* area = areaObject->AddComponent<MagnetController>();
    area->typeMagnet = c.type;
    // The farthest offset in the table is about 1.5 units away, well inside 4, so a coin that is
    // not pulled was refused by the rules and not by distance.
    area->radiusMagnet = 4;
    GameObject* coin = TrackBuilder::BuildPickup(TypeItems::coin, *engine->CreateGameObject("Segment"));
    coin->transform().SetPosition(Position() + c.offset);
    Frames(8);
    // MoveToMagnet is added to a coin when the pull begins, so its presence is the sign of being
    // pulled.
    EXPECT_EQ(coin->GetComponent<MoveToMagnet>() != nullptr, c.pulled);
    // The area is a child of the hero and would otherwise live on into the next case and pull that
    // coin by its own rules.
    engine->Destroy(areaObject);
    engine->Destroy(coin->parent());
    Frames(1);
  }
}

TEST_F(PickupsTest, APulledCoinCountsWhenItArrivesAndGoesBackUncountedWhenItsTargetGoes) {
  Modules::statusGame = StatusGame::pause;
  GameObject* segment = engine->CreateGameObject("Segment");
  GameObject* magnet = engine->CreateGameObject("Magnet", &hero->gameObject());
  auto* area = magnet->AddComponent<MagnetController>();
  area->speedMove = 0.5f;
  GameObject* arriving = TrackBuilder::BuildPickup(TypeItems::coin, *segment);
  arriving->transform().SetPosition(magnet->transform().position() + Vector3(0, 0, 6));
  GameObject* stranded = TrackBuilder::BuildPickup(TypeItems::coin, *segment);
  // About 9.9 units from the magnet against 6 for the other coin: near enough to be caught, far
  // enough to be still travelling when the first one arrives.
  stranded->transform().SetPosition(magnet->transform().position() + Vector3(3, 0, 9.4f));
  Frames(6);
  ASSERT_NE(arriving->GetComponent<MoveToMagnet>(), nullptr);
  EXPECT_EQ(arriving->parent(), nullptr) << "detached from its segment while pulled";
  FramesUntil([] { return Modules::coinPlayer == 1; });
  EXPECT_NE(stranded->GetComponent<MoveToMagnet>(), nullptr) << "the farther coin is still on its way";
  EXPECT_FALSE(arriving->activeSelf());
  // A taken coin goes back under its segment, hidden, so the segment has its full set of children
  // again.
  EXPECT_EQ(arriving->parent(), segment);
  // Removes the target in mid-pull. The stranded coin must still tidy up after itself: hidden,
  // back in its segment, without the moving component, and not counted.
  engine->Destroy(magnet);
  Frames(3);
  EXPECT_EQ(Modules::coinPlayer, 1) << "the other's target is gone: not counted";
  EXPECT_FALSE(stranded->activeSelf());
  EXPECT_EQ(stranded->parent(), segment);
  EXPECT_EQ(stranded->GetComponent<MoveToMagnet>(), nullptr);
}

TEST_F(PickupsTest, EachKindsOwnStepOnContact) {
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  // Taking a balloon creates its model from this prefab; an empty one is enough, since the test
  // follows the object and not its looks.
  pickups->balloonModel = {"Balloon", [](GameObject&) {}};

  ItemInformation* trampoline = Pickup(TypeItems::trampoline, {0, 1, 3});
  pickups->Take(*trampoline);
  EXPECT_TRUE(Shown(trampoline)) << "a trampoline stays on the track";
  // The trampoline stays visible but is spent: with startNow off, the same one is not ready for a
  // second take.
  EXPECT_FALSE(trampoline->startNow);
  EXPECT_TRUE(Modules::useJumper);
  EXPECT_TRUE(EatenEffect(false));
  // Gives the trampoline's jump time to play out before the next kind is tried.
  Frames(400);

  Modules::statusGame = StatusGame::play;
  ItemInformation* gate = Pickup(TypeItems::nextGate, {0, 1, 3});
  pickups->Take(*gate);
  EXPECT_TRUE(Shown(gate) && gate->startNow) << "a gate without a follow point does nothing";
  GameObject* point = engine->CreateGameObject("Point", &gate->gameObject());
  // The follow point is what turns the gate on. The same gate that was left untouched above now
  // gives the camera something to look at.
  gate->pointFllow = point;
  pickups->Take(*gate);
  EXPECT_EQ(gate->gameObject().parent(), &track->gameObject()) << "the pooled gate stays in its segment";
  ASSERT_NE(hero->itemCamera.get(), nullptr);
  EXPECT_NE(hero->itemCamera.get(), &gate->gameObject()) << "the camera looks at an object of its own";
  Frames(150);
  EXPECT_EQ(hero->itemCamera.get(), nullptr) << "gone when the camera returns";
  EXPECT_FALSE(gate->gameObject().destroyed());

  // The pair works as a switch: the start marker forbids the hoverbike and the end marker allows
  // it again. Both stay visible after being taken.
  for (TypeItems marker : {TypeItems::startTunner, TypeItems::endTunner}) {
    ItemInformation* item = Pickup(marker, {0, 1, 3});
    pickups->Take(*item);
    EXPECT_EQ(Modules::allowUseHoverbike, marker == TypeItems::endTunner);
    EXPECT_TRUE(Shown(item));
  }

  ItemInformation* first = Pickup(TypeItems::balloon, {0, 1, 3});
  pickups->Take(*first);
  GameObject* firstBalloon = hero->myHotAirBalloon.get();
  ASSERT_NE(firstBalloon, nullptr);
  EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
  // Taking the first balloon switched the state to flyScene. It is put back by hand so that the
  // second is taken as on the run, while the hero still holds the first.
  Modules::statusGame = StatusGame::play;
  ItemInformation* second = Pickup(TypeItems::balloon, {0, 1, 3});
  pickups->Take(*second);
  EXPECT_TRUE(firstBalloon->destroyed()) << "a second balloon replaces the first";
  EXPECT_NE(hero->myHotAirBalloon.get(), nullptr);
  EXPECT_FALSE(Shown(second));
}

TEST_F(PickupsTest, TheMultiplierDoublesForTheXPointAndGivesBackExactlyWhatItAdded) {
  // The sum runs 3, 6, 6, 7, 4: the xpoint adds 3 and remembers it, the booster adds 1, and the
  // end of the xpoint takes back 3. Halving the 7 instead would lose part of the booster.
  Modules::xPointPlayer = 3;
  hero->RunFunctionItem(TypeItems::xpoint, 0, false);
  EXPECT_EQ(Modules::xPointPlayer, 6);
  hero->RunFunctionItem(TypeItems::xpoint, 0, false);
  EXPECT_EQ(Modules::xPointPlayer, 6) << "taken again it only restarts its time";
  // The last argument tells use from pickup: true applies the booster at once, while false, as in
  // the loop further down, puts it in stock.
  hero->RunFunctionItem(TypeItems::scoreBooster, 0, true);
  EXPECT_EQ(Modules::xPointPlayer, 7);
  Modules::RemoveProgress(TypeItems::xpoint);
  Frames(30);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 4);

  Modules::totalScoreBooster = 6;
  // Starting from 6, the first pickup reaches 7 and the other two change nothing. The multiplier
  // stays at 4 because stock has no effect until it is used.
  for (int i = 0; i < 3; ++i) hero->RunFunctionItem(TypeItems::scoreBooster, 0, false);
  EXPECT_EQ(Modules::totalScoreBooster, 7) << "a picked-up booster is stock, capped at 7";
  EXPECT_EQ(Modules::xPointPlayer, 4);
}

TEST_F(PickupsTest, LiftsEndOneAnother) {
  // The prefab's name matters: the ride's model is looked up under the hero as \"Cable\", first to
  // see it appear and later to see it gone.
  Modules::itemCable = {"Cable", [](GameObject&) {}};
  hero->RunFunctionItem(TypeItems::hoverbike, 0, false);
  ASSERT_TRUE(Modules::useCable);
  ASSERT_NE(hero->gameObject().Find("Cable"), nullptr);
  // The jetpack is taken in the middle of the cable ride. The old lift has to take its flag, its
  // model and its timer with it, without touching those of the new one.
  hero->RunFunctionItem(TypeItems::jetpack, 0, false);
  Frames(30);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_TRUE(Modules::useRocket);
  EXPECT_EQ(hero->gameObject().Find("Cable"), nullptr) << "the ride's model is gone";
  EXPECT_FALSE(Modules::HasPanelShowItem(TypeItems::hoverbike));
  EXPECT_TRUE(Modules::HasPanelShowItem(TypeItems::jetpack));
  Frames(120);
  EXPECT_NEAR(Position().y, hero->jumpRocketHeight, 0.01f) << "the jetpack holds its height";

  hero->RunFunctionItem(TypeItems::trampoline, 0, false);
  EXPECT_FALSE(Modules::useRocket);
  EXPECT_TRUE(Modules::useJumper);
  EXPECT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket * 0.75f) << "the trampoline's own speed";
  // The jetpack's flag drops at once, but its panel needs some frames to close, so the panel is
  // asked about only after a wait.
  Frames(30);
  EXPECT_FALSE(Modules::HasPanelShowItem(TypeItems::jetpack));
}

TEST_F(PickupsTest, TheBonusRoadsRewardBoxPaysOneOfFourPrizes) {
  Modules::useBonus = true;
  int kinds[4] = {0, 0, 0, 0};
  for (int i = 0; i < 80; ++i) {
    // Keys and boards pile up over the rounds, so they are compared with their values before the
    // box. Head starts and boosters are compared with fixed amounts, so they are cleared each
    // time.
    const int keys = Modules::totalKey, skis = Modules::totalSkis;
    Modules::totalHeadStart = Modules::totalScoreBooster = 0;
    // Each box leaves the state at bonusEffect; without this reset the check below would pass from
    // the second round on whatever the box did.
    Modules::statusGame = StatusGame::play;
    hero->RunFunctionItem(TypeItems::boxBonus, 0, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "the box ends the road";
    if (Modules::totalKey == keys + 15) ++kinds[0];
    if (Modules::totalSkis == skis + 15) ++kinds[1];
    if (Modules::totalHeadStart == 10) ++kinds[2];
    if (Modules::totalScoreBooster == 7) ++kinds[3];
  }
  // A round that paid none of the four prizes would leave the sum short of 80.
  EXPECT_EQ(kinds[0] + kinds[1] + kinds[2] + kinds[3], 80);
  // With even chances each prize comes about 20 times in 80. More than 8 shows that none is
  // missing or rare, without failing often by chance.
  for (int k : kinds) EXPECT_GT(k, 8);
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), std::to_string(Modules::totalKey)) << "saved at once";
}

TEST_F(PickupsTest, MissionAndChallengeValuesOutsideTheirListsShowAndPayNothing) {
  Modules::dataMissionsUse = "M1";
  Modules::listMissions = {{nullptr, {"MissionModel", [](GameObject&) {}}}};
  // The list has one entry, so index 3 points past its end; the pickup must stay hidden instead of
  // reading there. Index 0 then shows it with the mission's model.
  Modules::indexItemMissions = 3;
  EXPECT_FALSE(Shown(Pickup(TypeItems::missions, {0, 1, 40})));
  Modules::indexItemMissions = 0;
  const ItemInformation* mission = Pickup(TypeItems::missions, {0, 1, 40});
  EXPECT_TRUE(Shown(mission));
  EXPECT_NE(mission->meshShow.get(), nullptr);

  Modules::dataChallengeUse = "C1";
  Modules::listChallenge = {{"A", {"A", [](GameObject&) {}}}};
  Modules::listTextRequire = {"A"};
  // The one letter required is already collected, so no letter is left for the pickup to carry.
  Modules::listTextColect = {"A"};
  EXPECT_FALSE(Shown(Pickup(TypeItems::challenge, {0, 1, 40}))) << "a complete challenge wants nothing";

  const int coins = Modules::totalCoin;
  // 7 and -1 lie on either side of the valid reward kinds, and the 500 is not paid for them. Kind
  // 0, used below, pays coins.
  Modules::BonusMissionsChallenge(7, "", 500, {0, 0, 0});
  Modules::BonusMissionsChallenge(-1, "", 500, {0, 0, 0});
  EXPECT_EQ(Modules::totalCoin, coins);
  // 250 is 2.5 hundreds, which rounds to the even 2 and pays 200. Plain rounding up at the half
  // would pay 300, so this amount tells the two apart.
  Modules::BonusMissionsChallenge(0, "", 250, {0, 0, 0});
  EXPECT_EQ(Modules::totalCoin, coins + 200) << "coins in hundreds, halves to the even hundred";
}

TEST_F(PickupsTest, TheCountUpShowsOnePointOneTimesTheTargetJustBeforeTheExactTarget) {
  auto* text = engine->CreateGameObject("Label")->AddComponent<platform::Text>();
  text->fontSize = 20;
  auto* effect = text->gameObject().AddComponent<EffectUpScore>();
  effect->StartEffect(100);
  std::vector<std::string> shown;
  std::vector<int> sizes;
  for (int step = 0; step < 13; ++step) {
    // Stepped by hand rather than through frames, so that each index in the lists is exactly one
    // step of the effect.
    effect->FixedUpdate();
    shown.push_back(text->text);
    sizes.push_back(text->fontSize);
  }
  // The number grows by a tenth of the target per step: index 4 is the fifth step, 5 x 10 = 50,
  // and index 10 is the eleventh, 110. The font gains one point per step at first, so 20 has
  // become 25.
  EXPECT_EQ(shown[4], "50");
  EXPECT_EQ(sizes[4], 25) << "five steps of growth";
  EXPECT_EQ(shown[10], "110");
  // The step after the overshoot sets the exact target and the original font size, so neither the
  // extra tenth nor the larger text remains.
  EXPECT_EQ(shown[11], "100");
  EXPECT_EQ(sizes[11], 20);
  EXPECT_FALSE(effect->mesEffect);
  EXPECT_EQ(shown[12], "100") << "then it rests";
}

namespace {

// The high rows from pools of high coins and power-ups, on a track of segments.
class HighRowsTest : public PickupsTest {
 protected:
  // The pool holds more coins than a few rows need, and both lifts are among the power-ups, so
  // that leaving them out can be tested.
  HighRowsTest() {
    for (int i = 0; i < 24; ++i) Pool(TypeItems::coin, high->listCoins);
    for (TypeItems kind : {TypeItems::magnet, TypeItems::xpoint, TypeItems::jetpack, TypeItems::hoverbike})
      Pool(kind, high->listItems);
  }
  void Pool(TypeItems kind, HighItemsController::ObjectList& list) {
    GameObject* object = TrackBuilder::BuildPickup(kind, track->gameObject());
    // Without this mark a started coin would count as a ground coin and stay hidden during a
    // flight.
    object->GetComponent<ItemInformation>()->heightItem = true;
    // Pooled objects begin inactive, so whatever ItemsShown and CoinsShown find active was put
    // there by the high rows.
    object->SetActive(false);
    list.emplace_back(object);
  }
  std::vector<TypeItems> ItemsShown() const {
    std::vector<TypeItems> shown;
    for (const auto& item : high->listItems)
      if (item->activeSelf()) shown.push_back(item->GetComponent<ItemInformation>()->typeItem);
    return shown;
  }
  int CoinsShown() const {
    int n = 0;
    for (const auto& coin : high->listCoins) n += coin->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(HighRowsTest, ATrampolineJumpOffersTwoPowerUpsBesideItsRowAJetpackNeverAnotherLift) {
  Modules::useJumper = true;
  high->percentItems = 0;  // the trampoline offers its group all the same
  // Goes one frame at a time and stops as soon as items appear, so that runCoinLane is read while
  // it still stands at 8. The limit of 160 frames keeps a failure from looping forever.
  for (int step = 0; step < 8 * 20 && ItemsShown().empty(); ++step) Frames(1);
  ASSERT_EQ(ItemsShown().size(), 2u) << "two items at the 8th coin of the lane run";
  EXPECT_EQ(high->runCoinLane, 8);
  for (const auto& item : high->listItems)
    if (item->activeSelf()) {
      // Lanes are 5 units apart, so the row in lane 1 runs at x 5 and neither item may be there.
      EXPECT_NE(item->transform().position().x, high->indexLane * 5.0f) << "in the other lanes";
      EXPECT_FLOAT_EQ(item->transform().position().y, high->heighItems);
    }
  EXPECT_GT(CoinsShown(), 5);
  for (const auto& coin : high->listCoins) {
    if (coin->activeSelf()) {
      EXPECT_TRUE(coin->GetComponent<ItemInformation>()->startNow);
    }
  }

  Modules::useJumper = false;
  Frames(2);
  EXPECT_EQ(CoinsShown(), 0) << "cleared when the lift ends";
  EXPECT_TRUE(ItemsShown().empty());

  Modules::useRocket = true;
  // At 100 percent the rows offer power-ups as often as they can, which gives a wrong lift every
  // chance to turn up.
  high->percentItems = 100;
  for (int runs = 0; runs < 6; ++runs) {
    for (int step = 0; step < 30 * 20; ++step) Frames(1);
    // Both lifts are in the pool and free to be chosen, so their absence is a choice of the rows
    // and not a lack of stock.
    for (TypeItems kind : ItemsShown())
      EXPECT_TRUE(kind != TypeItems::jetpack && kind != TypeItems::hoverbike);
  }
}

TEST_F(PickupsTest, ABalloonClimbsHoldsFallsAndLandsAndItsBalloonGoesEvenWhenTheHerosCallsAreCancelled) {
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  pickups->balloonModel = {"Balloon", [](GameObject&) {}};
  hero->balloonHeight = 30;
  // The hold at the top is cut to a short time, so the whole flight fits into the frame limits
  // below.
  hero->timeFlying = 1;
  pickups->Take(*Pickup(TypeItems::balloon, {0, 1, 3}));
  ASSERT_EQ(Modules::statusGame, StatusGame::flyScene);
  // FramesUntil gives the number of frames it took; a result above the limit is read as a
  // condition that never came true.
  EXPECT_LE(FramesUntil([&] { return hero->isFlying; }, 1200), 1200) << "climbs to its height";
  EXPECT_NEAR(Position().y, 30, 0.01f);
  EXPECT_LE(FramesUntil([&] { return !hero->mesFlyBalloon; }, 120), 120) << "holds for its time, then falls";
  // The hero lets go of its own reference on landing. This copy is kept to follow the balloon
  // further, and it turns false once the object is destroyed.
  const platform::Ref<GameObject> balloon = hero->myHotAirBalloon;
  ASSERT_TRUE(balloon);
  EXPECT_LE(FramesUntil([&] { return hero->myHotAirBalloon.get() == nullptr; }, 600), 600) << "lands";
  ASSERT_TRUE(balloon);
  EXPECT_NE(balloon->parent(), &hero->gameObject()) << "left on what it landed on";
  // Cancelled after the landing but before the balloon has gone, so its removal cannot rest on a
  // call scheduled on the hero.
  hero->CancelInvoke();  // as a crash does
  EXPECT_LE(FramesUntil([&] { return Modules::statusGame == StatusGame::play; }, 300), 300) << "runs on";
  Frames(200);
  EXPECT_FALSE(balloon) << "the balloon left on the ground is removed all the same";
}

TEST_F(PickupsTest, ATimedPowerUpEndingAsTheBalloonLiftsOffDoesNotStopTheFlight) {
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  pickups->balloonModel = {"Balloon", [](GameObject&) {}};
  hero->balloonHeight = 30;
  hero->timeFlying = 1;
  // Needed by the second round, which uses a board instead of a magnet.
  Modules::totalSkis = 1;
  // the timer panel of a magnet or a board closes in the lift-off, when its time ran out just before
  for (const bool magnet : {true, false}) {
    SCOPED_TRACE(magnet ? "magnet" : "board");
    // The second round is meaningful only if the first flight has ended and the hero is running
    // again.
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    if (magnet)
      pickups->Take(*Pickup(TypeItems::magnet, {0, 1, 3}));
    else
      hero->UseSkis();
    Frames(30);
    pickups->Take(*Pickup(TypeItems::balloon, {0, 1, 3}));
    // Makes sure the hero is still lifting off. If the power-up ended later, during the climb
    // itself, the case in question would not be tested.
    ASSERT_EQ(hero->mesAniRunNow, TypeAniRun::balloonUp);
    // Ends the power-up directly, as its closing panel would, so the moment does not depend on how
    // long the timer runs.
    if (magnet)
      hero->RemoveMagnetItem(true);
    else
      hero->RemoveSkisItem(true);
    EXPECT_LE(FramesUntil([&] { return hero->isFlying; }, 1200), 1200) << "climbs all the same";
    EXPECT_LE(FramesUntil([&] { return Modules::statusGame == StatusGame::play; }, 1200), 1200)
        << "lands and runs on";
    Frames(60);
  }
}

TEST_F(PickupsTest, TheHeightFogFollowsABalloonFlightAndIsBackToNormalAfterTheLanding) {
  GameObject* camera = engine->CreateGameObject("MainCamera");
  camera->tag = "MainCamera";
  camera->AddComponent<platform::Camera>();
  camera->AddComponent<CameraController>();
  auto* fog = camera->AddComponent<ChangeHeightFog>();
  // Begins switched off, so that finding it on during the climb shows that the flight turned it
  // on.
  fog->SetEnabled(false);
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  pickups->balloonModel = {"Balloon", [](GameObject&) {}};
  // Above 50, the height at which the fog is thinnest, so the distances at the top can be compared
  // with exact values.
  hero->balloonHeight = 60;
  hero->timeFlying = 1;
  pickups->Take(*Pickup(TypeItems::balloon, {0, 1, 3}));
  EXPECT_LE(FramesUntil([&] { return hero->isFlying; }, 1200), 1200);
  EXPECT_TRUE(fog->enabled()) << "on for the climb";
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogStartDistance, 0) << "thinned to its least above 50";
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance, 30);
  EXPECT_LE(FramesUntil([&] { return Modules::statusGame == StatusGame::play; }, 1200), 1200) << "lands";
  EXPECT_FALSE(fog->enabled()) << "off after the landing";
  // Switching the fog component off is not enough: the render settings are global, so the
  // distances of the run must have been written back too.
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogStartDistance, 70);
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance, 130);
}

TEST_F(PickupsTest, ABalloonsClimbTiltsTheCameraTowardTheHorizonAndTheRunningViewComesBackAfterTheLanding) {
  constexpr float tilt = 18;
  GameObject* camera = engine->CreateGameObject("MainCamera");
  camera->tag = "MainCamera";
  camera->AddComponent<platform::Camera>();
  auto* rig = camera->AddComponent<CameraController>();
  // The view of the run looks down by 18 degrees. A smaller pitch points nearer to the horizon, so
  // the climb shows as a falling x angle.
  rig->originAngle = {tilt, 0, 0};
  Frames(10);
  ASSERT_TRUE(rig->mesStartFollow) << "following the runner, as after the menu move";
  // Lets the camera settle behind the runner, so the change measured later comes from the balloon
  // and not from the start of the follow.
  Frames(60);
  const auto pitch = [&] { return camera->transform().localEulerAngles().x; };
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  pickups->balloonModel = {"Balloon", [](GameObject&) {}};
  hero->balloonHeight = 60;
  hero->timeFlying = 1;
  pickups->Take(*Pickup(TypeItems::balloon, {0, 1, 3}));
  float lowest = tilt;
  // Each check also records the lowest pitch so far, and the wait ends once it is below 18 - 5 =
  // 13 degrees. The result is not used here; the next line fails if the tilt was never reached.
  FramesUntil([&] { return (lowest = std::min(lowest, pitch())) < tilt - 5; }, 600);
  EXPECT_LT(lowest, tilt - 5) << "the climb tilts the view up";
  EXPECT_LE(FramesUntil([&] { return Modules::statusGame == StatusGame::play; }, 1800), 1800) << "lands";
  // The camera eases back after the landing, so it is given three seconds, and the pitch is then
  // compared with a tolerance of half a degree.
  Frames(180);
  EXPECT_NEAR(pitch(), tilt, 0.5f) << "the running view after the landing";
  EXPECT_EQ(rig->deltaAngle, Vector3(tilt, 0, 0)) << "the follow's own tilt is untouched";
}

namespace {

// Empty bodies for the two virtual functions are enough to create a page; the test needs it just
// to hold the chaser.
struct StubMainPage : MainPageBase {
  void ResetGame() override {}
  void ChangeAllLanguage() override {}
};

}  // namespace

TEST_F(PickupsTest, TheChaserIsHiddenOnTheBonusRoadAndShownAfterItWhenItWasNear) {
  // the cover that hides the world's change: shown at once on "TriOpen"
  GameObject* cover = engine->CreateGameObject("PanelBGEffectBonus");
  auto* animator = cover->AddComponent<platform::Animator>();
  animator->AddState({"BGEffectBonusRoadHide", 0, false, "", {}, {}});
  animator->AddState({"BGEffectBonusRoadShow", 0, false, "", {}, {}});
  // Without these transitions the cover would never reach its shown or hidden state, and the steps
  // of the bonus road that take place under it could not be followed.
  animator->AddTransition("", "TriOpen", "BGEffectBonusRoadShow");
  animator->AddTransition("BGEffectBonusRoadShow", "TriClose", "BGEffectBonusRoadHide");
  Modules::panelBGEffectBonus = cover;
  GameObject* page = engine->CreateGameObject("ContainMainGame");
  Modules::containMainGame = page;
  auto* mainPage = engine->CreateGameObject("MainCamera", page)->AddComponent<StubMainPage>();
  GameObject* chaserObject = engine->CreateGameObject("Chaser");
  GameObject* figure = engine->CreateGameObject("Figure", chaserObject);
  chaserObject->AddComponent<EnemyController>();
  // The page is where the chaser is registered. The figure is its child, and the figure's active
  // flag is what tells hidden from shown.
  mainPage->createEnemyLeft = chaserObject;

  hero->RunFunctionItem(TypeItems::roadBonus, 0, false);
  ASSERT_EQ(Modules::statusGame, StatusGame::bonusEffect);
  EXPECT_LE(FramesUntil([&] { return hero->hideMeshBonus; }, 600), 600) << "the hero rises under the cover";
  EXPECT_FALSE(figure->activeSelf()) << "the chaser is hidden with the hero";
  // No bonus road is built in this test, so the flag that lets the hero come down onto it is set
  // by hand.
  Modules::startBonusRoad = true;  // the track has brought the road
  EXPECT_LE(FramesUntil([&] { return Modules::statusGame == StatusGame::play; }, 60), 60);
  Frames(30);
  EXPECT_FALSE(figure->activeSelf()) << "no chaser on the road";

  // 1 means near and 2 means far, as the wait at the end shows. Set before the road ends, because
  // that is when the chaser is brought back or not.
  Modules::distanceEnemy = 1;  // the chaser is near as the road ends
  hero->SetDownBonusRoad(0);
  EXPECT_LE(FramesUntil([&] { return !Modules::useBonus; }, 120), 120) << "the road ends under the cover";
  EXPECT_TRUE(figure->activeSelf()) << "the near chaser is back";
  // The limit is the chaser's own time plus one second, turned into frames at 60 a second, so it
  // follows timeFarEnemy when that changes.
  EXPECT_LE(FramesUntil([&] { return Modules::distanceEnemy == 2; }, 60 * (Modules::timeFarEnemy + 1)),
            60 * (Modules::timeFarEnemy + 1))
      << "and falls back after its time";
}

TEST_F(PickupsTest, ATimersTimeLeftIsWhenItsPowerUpEnds) {
  auto* timers = Modules::containMesItems->GetComponent<ItemTimers>();
  HeroPickups* pickups = hero->gameObject().GetComponent<HeroPickups>();
  for (const int late : {0, 1}) {  // asked as it runs, and again while its panel closes
    SCOPED_TRACE(late ? "closing" : "running");
    // The first round ends with the magnet gone, so this pickup starts a fresh timer and not a
    // prolonged one.
    pickups->Take(*Pickup(TypeItems::magnet, {0, 1, 3}));
    ASSERT_TRUE(Modules::useMagnet);
    if (late) {
      // Frames of 0.02 seconds match the 50 steps a second of the timers, one step per frame. The
      // wait stops with at most 0.2 seconds left.
      const int steps = FramesUntil([&] { return timers->TimeLeft(TypeItems::magnet) <= 0.2f; }, 1200, 0.02f);
      ASSERT_LE(steps, 1200);
    }
    const float left = timers->TimeLeft(TypeItems::magnet);
    const int frames = FramesUntil([&] { return !Modules::useMagnet; }, 1200, 0.02f);
    // The time promised is compared with the time until the magnet really ends. The tolerance is
    // one step plus a little rounding: with 0.2 seconds left, 9 to 11 frames are accepted.
    EXPECT_NEAR(static_cast<float>(frames) * 0.02f, left, 0.021f);
    // A negative result means that no timer exists, which keeps it apart from a timer that is just
    // reaching 0.
    EXPECT_LT(timers->TimeLeft(TypeItems::magnet), 0) << "no panel, no time";
  }
}
