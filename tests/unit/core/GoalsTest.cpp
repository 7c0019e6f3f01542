/*
 * Tests how the text of a mission or challenge becomes a goal and what the goal then does in the
 * game. Goals reads the fields, separated by semicolons, and gives a reason when it refuses them;
 * Modules loads the goal in use on a reset, pays its prize and fills the challenge panel. The
 * goals are checked against the static lists in Modules, so the fixture has to fill those before a
 * test reads one.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/ChallengeLetters.hpp"
#include "core/Goals.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

// The game's lists as the scene fills them: three mission items and the letters A to Z.
class GoalsTest : public ModulesTest {
 protected:
  // The base constructor has already put Modules back to its initial values, so the lists filled
  // here are not wiped again before the test runs.
  GoalsTest() {
    Modules::listMissions.resize(3);
    for (char c = 'A'; c <= 'Z'; ++c) Modules::listChallenge.push_back({std::string(1, c), {}});
  }
};

}  // namespace

TEST_F(GoalsTest, EveryFieldOfAGoalIsCheckedBeforeItIsUsed) {
  std::string why;
  const auto mission = Goals::ReadMission("M04;2027-01-03;2;25;0;1500", why);
  ASSERT_TRUE(mission) << why;
  // The third to sixth fields are item, count, prize kind and amount, so "2;25;0;1500" gives 2,
  // 25, 0 and 1500. A challenge has the word, the prize kind and MIN,MAX in their place.
  EXPECT_EQ(std::tuple(mission->item, mission->count, mission->prize, mission->amount),
            std::tuple(2, 25, 0, 1500));
  const auto challenge = Goals::ReadChallenge("C04;2027-01-03;BOARD;2;1,3", why);
  ASSERT_TRUE(challenge) << why;
  EXPECT_EQ(challenge->letters, (std::vector<std::string>{"B", "O", "A", "R", "D"}));
  EXPECT_EQ(std::tuple(challenge->prize, challenge->minimum, challenge->maximum), std::tuple(2, 1, 3));

  struct Case {
    const char* text;
    const char* why;
  };
  // Numbers must be plain digits: a plus sign or a leading blank is refused, and so is
  // 99999999999, which does not fit an int.
  const Case missions[] = {
      {"M;D;0;5;0", "5 fields instead of 6"},
      {"M;D;0;5;0;100;7", "7 fields"},
      {"M;D;3;5;0;100", "item \"3\""},  // the game has items 0 to 2
      {"M;D;0;0;0;100", "count \"0\""},
      {"M;D;0;5;5;100", "prize kind \"5\""},
      {"M;D;0;5;0;1000001", "amount"},
      {"M;D;-1;5;0;100", "item \"-1\""},
      {"M;D;0;+5;0;100", "count"},
      {"M;D;0; 5;0;100", "count"},
      {"M;D;0;5;0;", "amount \"\""},
      {"M;D;0;99999999999;0;100", "count"},
  };
  for (const Case& c : missions) {
    EXPECT_FALSE(Goals::ReadMission(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " → " << why;
  }
  // The letters are looked up in the list of A to Z, so a small t has no match. The byte 0xff
  // cannot occur in UTF-8 and gets its own message.
  const Case challenges[] = {
      {"C;D;CAT;0;1,3;x", "6 fields instead of 5"},
      {"C;D;CAT;0", "4 fields"},
      {"C;D;;0;1,3", "empty"},
      {"C;D;CAt;0;1,3", "no letter \"t\""},
      {"C;D;CÄT;0;1,3", "no letter \"Ä\""},  // one letter, not two bytes
      {"C;D;C\xff;0;1,3", "not UTF-8"},
      {"C;D;CAT;7;1,3", "prize kind \"7\""},
      {"C;D;CAT;0;5,3", "minimum above its maximum"},
      {"C;D;CAT;0;3", "not MIN,MAX"},
      {"C;D;CAT;0;1,2,3", "not MIN,MAX"},
      {"C;D;CAT;0;1,2000000", "prize maximum"},
  };
  for (const Case& c : challenges) {
    EXPECT_FALSE(Goals::ReadChallenge(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " → " << why;
  }
  // Letters only splits the text into characters; it does not look them up, so Ä and π pass here
  // although the list lacks them.
  EXPECT_EQ(Goals::Letters("ÄBπ"), (std::vector<std::string>{"Ä", "B", "π"}));
}

TEST_F(GoalsTest, AResetLoadsTheGoalInUseAndDropsOneItCannotRead) {
  Modules::dataMissionsUse = "M;D;1;3;4;2";
  Modules::runItemMissions = 2;
  Modules::ResetMissions();
  EXPECT_EQ(std::tuple(Modules::indexItemMissions, Modules::totalItemMissions, Modules::indexBonusMissions,
                       Modules::totalBonusMissions, Modules::runItemMissions),
            std::tuple(1, 3, 4, 2, 0))
      << "a new run counts from 0";
  Modules::dataChallengeUse = "C;D;CAT;1;4,4";
  Modules::listTextColect = {"C"};
  Modules::ResetChallenge();
  EXPECT_EQ(Modules::listTextRequire, (std::vector<std::string>{"C", "A", "T"}));
  EXPECT_TRUE(Modules::listTextColect.empty());
  EXPECT_EQ(Modules::totalBonusChallenge, 4) << "the minimum when the range is one amount";
  Modules::dataChallengeUse = "C;D;CAT;1;2,5";
  // The amount varies from reset to reset, hence the 50 tries. The maximum itself is not reached:
  // "2,5" gives 2, 3 or 4.
  for (int i = 0; i < 50; ++i) {
    Modules::ResetChallenge();
    EXPECT_GE(Modules::totalBonusChallenge, 2);
    EXPECT_LT(Modules::totalBonusChallenge, 5);
  }

  Modules::dataMissionsUse = "M;D;9;3;4;2";  // no item 9
  Modules::ResetMissions();
  EXPECT_EQ(Modules::dataMissionsUse, "");
  EXPECT_EQ(Read("SaveDataMissions"), "");
}

TEST_F(GoalsTest, PrizesAreRoundedAndCapped) {
  // The prize kind is the index into this table, so its order has to match the kinds.
  static int* const totals[] = {&Modules::totalCoin, &Modules::totalKey, &Modules::totalSkis,
                                &Modules::totalHeadStart, &Modules::totalScoreBooster};
  // Coins go to the nearest hundred with halves to the even one, and at least 100 are paid: 250
  // gives 200, 350 gives 400, 40 gives 100. Other kinds are limited: 5 more on 5 of kind 4 ends at
  // 7, and 3 more on 9998 of kind 2 at 9999.
  const std::tuple<int, int, int, int> cases[] = {
      // kind, amount, total before, total after
      {0, 40, 0, 100}, {0, 250, 0, 200}, {0, 350, 0, 400}, {0, 150, 5, 205},
      {1, 3, 2, 5},    {4, 5, 5, 7},     {3, 4, 9, 10},    {2, 3, 9998, 9999},
  };
  for (const auto& [kind, amount, before, after] : cases) {
    *totals[kind] = before;
    Modules::BonusMissionsChallenge(kind, "", amount, {0, 0, 0});
    EXPECT_EQ(*totals[kind], after) << kind << " " << amount;
  }
}

TEST_F(GoalsTest, TheChallengePanelShowsTheCollectedLettersYellowAndTheRestDarkBlue) {
  GameObject* panel = engine->CreateGameObject("PanelChallenge");
  GameObject* content = engine->CreateGameObject("Content", panel);
  auto* row = content->AddComponent<ChallengeLetters>();
  const auto label = [](GameObject& o) {
    o.AddComponent<platform::RectTransform>();
    o.AddComponent<platform::Text>();
  };
  label(*engine->CreateGameObject("Text", content));
  row->letter = {"Letter", label};
  Modules::panelChallenge = panel;
  Modules::listTextRequire = {"C", "A", "T"};
  Modules::listTextColect = {"C", "A"};
  Modules::UpdateValueChallenge();
  Modules::UpdateValueChallenge();  // again: the copies of the last update go
  Frames(1);
  // Blue alone tells the two colours apart: 0.016 for yellow against 70 / 255, about 0.27, for
  // dark blue. A child with a Text is listed whatever it shows, so a copy left by the first update
  // would add a fourth entry.
  std::vector<std::pair<std::string, float>> shown;  // letter and blue
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (const auto* text = content->GetChild(i)->GetComponent<platform::Text>())
      shown.emplace_back(text->text, text->color.b);
  const float yellow = 0.016f, darkBlue = 70 / 255.0f;
  EXPECT_EQ(shown,
            (std::vector<std::pair<std::string, float>>{{"C", yellow}, {"A", yellow}, {"T", darkBlue}}));
}
