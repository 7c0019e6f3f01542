// Worn models hang from the bone their fit names for the wearer's body.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemAddHero.hpp"
#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "support/EngineFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

class WornModels : public EngineTest {
 protected:
  // A wearer with a bone "Hand" two levels down and a decoy of the same name after it.
  void SetUp() override {
    hero = engine->CreateGameObject("Hero");
    GameObject* arm = engine->CreateGameObject("Arm", hero);
    hand = engine->CreateGameObject("Hand", arm);
    // This bone is nearer to the hero than the one under the arm. A breadth-first search would
    // find it first, so the tests can tell the two search orders apart.
    engine->CreateGameObject("Hand", hero);
  }
  // A model with one fit for body "N01" on `bone`, its own scale 0.5.
  static platform::Prefab Model(const std::string& bone) {
    // The bone's name is captured by value because the builder runs after Model has returned, when
    // its reference parameter may no longer be valid.
    return {"Model", [bone](GameObject& root) {
              root.transform().localScale = {0.5f, 0.5f, 0.5f};
              // The fit for another body comes first and has very different numbers, so taking the
              // first fit without comparing bodies would show at once.
              root.AddComponent<ItemAddHero>()->setupItem = {
                  {"N02", "Arm", {9, 9, 9}, {0, 0, 0}, {3, 3, 3}},
                  {"N01", bone, {0, -0.5f, 0.2f}, {0, 90, 0}, {1, 1, 2}},
              };
            }};
  }
  GameObject* hero = nullptr;
  GameObject* hand = nullptr;
};

TEST_F(WornModels, AFitPutsTheModelUnderItsBoneAtItsPointTurnAndScale) {
  GameObject* worn = Modules::SetModelUseItem(hero, "N01", Model("Hand"), "Magnet", true);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->name, "Magnet");
  EXPECT_EQ(worn->parent(), hand) << "the first bone of that name, depth first";
  EXPECT_EQ(worn->transform().localPosition, (Vector3{0, -0.5f, 0.2f}));
  EXPECT_NEAR(worn->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(worn->transform().localScale, (Vector3{0.5f, 0.5f, 1}))
      << "a fit of (1, 1, 2) doubles only the depth";

  // The last argument decides whether the fit's scale multiplies the model's own. With false the
  // 0.5 stays on all three axes.
  GameObject* unscaled = Modules::SetModelUseItem(hero, "N01", Model("Hand"), "Other", false);
  ASSERT_NE(unscaled, nullptr);
  EXPECT_EQ(unscaled->transform().localScale, (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(WornModels, NoFitForTheBodyOrNoSuchBoneWearsNothing) {
  // The first row has no fit for its body; the second has one, but the hero has no bone called
  // "Tail".
  const struct {
    const char* body;
    const char* bone;
  } cases[] = {{"N07", "Hand"}, {"N01", "Tail"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Modules::SetModelUseItem(hero, c.body, Model(c.bone), "Magnet", true), nullptr)
        << c.body << c.bone;
    // Gives a copy discarded during the failed attempt a frame to disappear before it is searched
    // for.
    Frames(1);
    EXPECT_EQ(Modules::HideModelUseItem(hero, "Magnet"), nullptr) << "no copy is left behind";
  }
}

// Without an ItemAddHero there is no bone to look up, so the hero itself becomes the parent.
TEST_F(WornModels, AModelWithoutFitsIsWornOnTheHeroAsBuilt) {
  GameObject* worn = Modules::SetModelUseItem(hero, "N01", {"Plain", [](GameObject&) {}}, "Balloon", true);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->parent(), hero);
}

TEST_F(WornModels, RemoveAndHideFindTheModelUnderItsBone) {
  GameObject* worn = Modules::SetModelUseItem(hero, "N01", Model("Hand"), "Skis", true);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(Modules::HideModelUseItem(hero, "Skis"), worn);
  EXPECT_FALSE(worn->activeSelf());
  // The hidden first copy is still there, so two models now share the name. Removal has to find
  // inactive ones too.
  Modules::SetModelUseItem(hero, "N01", Model("Hand"), "Skis", true);
  Modules::RemoveModelUseItem(hero, "Skis");
  EXPECT_EQ(Modules::HideModelUseItem(hero, "Skis"), nullptr) << "both copies destroyed";
}

}  // namespace
