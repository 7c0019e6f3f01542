/*
 * Checks score posting and the rival list end to end against a loopback HTTP server. A test sets
 * the Modules globals and the server's behaviour, starts a coroutine on the owner, then runs
 * engine frames until the result shows in statusPost or the enemy lists. The server records a form
 * before it answers, so a recorded form proves only that the request arrived, and more frames must
 * run before the effect of the reply can be checked.
 */
#include <gtest/gtest.h>

#include "results/LoadListEnemy.hpp"
#include "results/ScoreRequests.hpp"
#include "unit/core/ModulesFixture.hpp"
#include "unit/results/ScoreServerDouble.hpp"

namespace {

class ScoreRequestsTest : public ModulesTest {
 protected:
  // The server member is built before this body runs, so its port is already bound when the
  // address is read.
  ScoreRequestsTest() {
    Modules::linkServer = server.address();
    owner = engine->CreateGameObject("ListResources")->AddComponent<LoadListEnemy>();
  }

  ScoreServerDouble server;
  LoadListEnemy* owner = nullptr;
};

TEST_F(ScoreRequestsTest, APostCarriesTheFieldsInOrderAndDoneTakesOnlyWhatItCarriedOffTheCounters) {
  // The expected body shows the conversions: 1234.6 is sent rounded as 1235 and the empty avatar
  // as Null.
  Modules::totalScore = 1234.6f;
  Modules::winNow = 2;
  Modules::loseNow = 1;
  Modules::fbLinkAvatar = "";
  Saved("CodeCountry", "DE");
  server.hold = true;
  owner->StartCoroutine(owner->requests.PostScore());
  ASSERT_TRUE(FramesUntil(*engine, [&] { return server.forms().size() == 1; }));
  // a race ends while the post is in flight, and the owner asks for another post
  Modules::winNow += 1;
  owner->StartCoroutine(owner->requests.PostScore());
  Frames(30);
  server.Release();
  ASSERT_TRUE(FramesUntil(*engine, [&] { return owner->requests.statusPost; }));
  Frames(30);
  const auto forms = server.forms();
  ASSERT_EQ(forms.size(), 1u) << "one post in flight at a time";
  EXPECT_EQ(forms[0].path, "/PostScoreTL.php");
  EXPECT_EQ(
      forms[0].body,
      "table=useTramLine&idUser=test-device-0001&name=Null&avatar=Null&score=1235&country=DE&win=2&lose=1&fail=0");
  // Two wins were sent and a third came later, so 3 - 2 = 1 stays; resetting to zero would lose
  // it.
  EXPECT_EQ(Modules::winNow, 1) << "the win that came during the post waits for the next one";
  EXPECT_EQ(Modules::loseNow, 0);
  EXPECT_EQ(Read("SaveRaceResults"), "1;0;0") << "what the server took is not sent again after a restart";
  EXPECT_EQ(owner->requests.postsDone, 1);
}

TEST_F(ScoreRequestsTest, AnAnswerOtherThanDoneOrNoServerKeepsTheCounters) {
  Modules::winNow = 3;
  // One trailing newline is enough for the reply not to count as Done.
  server.answer = [](const std::string&) { return "Done\n"; };
  owner->StartCoroutine(owner->requests.PostScore());
  ASSERT_TRUE(FramesUntil(*engine, [&] { return server.forms().size() == 1; }));
  Frames(60);
  EXPECT_FALSE(owner->requests.statusPost);
  EXPECT_EQ(Modules::winNow, 3);

  Modules::linkServer.clear();  // offline
  owner->StartCoroutine(owner->requests.PostScore());
  Frames(60);
  EXPECT_FALSE(owner->requests.statusPost);
  EXPECT_EQ(server.forms().size(), 1u);
}

TEST_F(ScoreRequestsTest, ADeviceWithoutIdentifierPostsNothing) {
  platform::Device::SetUniqueIdentifier("Null");
  owner->StartCoroutine(owner->requests.PostScore());
  Frames(10);
  // The flag is set although nothing was sent, so it does not prove that the server took a score.
  EXPECT_TRUE(owner->requests.statusPost);
  EXPECT_TRUE(server.forms().empty());
}

TEST(ScoreRequestsLines, MalformedLinesAreSkippedAndATrailingCrDropped) {
  // The empty line and the two-field line are skipped, while the fourth field of B is ignored.
  const auto lines = ScoreRequests::Lines("A;http://a/p.png;900\r\n\nshort;line\nB;Null;800;more\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "A");
  EXPECT_EQ(lines[0].avatar, "http://a/p.png");
  EXPECT_EQ(lines[0].score, "900");
  EXPECT_EQ(lines[1].name, "B");
  EXPECT_EQ(lines[1].score, "800");
  EXPECT_TRUE(ScoreRequests::Lines("").empty());
}

TEST_F(ScoreRequestsTest, TheCompetitorListPostsThenKeepsTheCountryRivalsAtOrAboveTheBestScore) {
  Modules::totalScore = 1000;
  Saved("CodeCountry", "FR");
  // With a best score of 1000, A at 1200 and B at exactly 1000 stay and C at 999 goes. D goes too:
  // 12x is no number, and its leading 12 would be too low anyway.
  server.answer = [](const std::string& path) -> std::string {
    if (path == "/PostScoreTL.php") return "Done";
    return "A;http://a/1.png;1200\nB;Null;1000\nC;Null;999\nD;Null;12x\n";
  };
  owner->CallStart();
  ASSERT_TRUE(FramesUntil(*engine, [&] { return !Modules::fbNameEnemy.empty(); }));
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"http://a/1.png", "Null"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{1200, 1000}));
  const auto forms = server.forms();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].path, "/GetScoreCountryTL.php");
  EXPECT_EQ(forms[1].body, "table=useTramLine&limit=30&country=FR");
}

TEST_F(ScoreRequestsTest, WithoutAServerTheCompetitorListStaysEmptyAndNothingBlocks) {
  Modules::linkServer = "http://127.0.0.1:1";  // nobody listens there
  owner->CallStart();
  Frames(300);
  EXPECT_FALSE(owner->requests.statusPost);
  EXPECT_TRUE(Modules::fbNameEnemy.empty());
}

}  // namespace
