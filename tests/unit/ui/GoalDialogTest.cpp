// The goal dialogs against a real velora-server on a loopback port.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/GameObject.hpp"
#include "service/ServiceFixture.hpp"
#include "ui/ChallengeController.hpp"
#include "ui/MissionsController.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

// One goal of each kind, so the server has no other to choose and the expected values are fixed.
// The mission's item, count, prize and amount return as the ending ";1;3;0;40" of the adopted
// text.
constexpr const char* goals = R"({"missions": [{"id": "M1", "item": 1, "count": 3, "prize": 0, "amount": 40}],
                                  "challenges": [{"id": "C1", "word": "CAT", "prize": 1, "min": 2, "max": 5}]})";

// A listening socket that never answers: a request to it waits until it is given up.
struct SilentPort {
  // The system completes connections to a listening socket by itself, but nobody accepts or reads
  // them here, so the client waits instead of being refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  // Binding to port 0 lets the system pick a free port, which getsockname then reads back. If any
  // step fails, port stays 0, and the test checks for that.
  SilentPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 4) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port = ntohs(address.sin_port);
  }
  ~SilentPort() { close(fd); }
};

class GoalDialogTest : public ModulesTest {
 protected:
  GoalDialogTest() {
    // The unnamed stream is closed at the end of this statement, so the goals are on disk before
    // the server starts and reads the folder.
    std::ofstream(content.path / "goals.json") << goals;
    server.emplace("sqlite:" + (content.path / "scores.sqlite").string(),
                   std::vector<std::string>{"--content", content.path.string()});
    Modules::linkServer = "http://127.0.0.1:" + std::to_string(server->port());
    // The lists need room for the indexes in the goals: item 1 and prizes 0 and 1. Their entries
    // can stay empty.
    Modules::listMissions.resize(3);
    Modules::listIconBonus.resize(5);
    // One entry for each letter, so that any word can be looked up.
    for (char c = 'A'; c <= 'Z'; ++c) Modules::listChallenge.push_back({std::string(1, c), {}});
    GameObject* holder = engine->CreateGameObject("MainCamera");
    missions = Widgets(holder->AddComponent<MissionsController>());
    missions->numRequire = Label("NumRequire");
    challenge = Widgets(holder->AddComponent<ChallengeController>());
    challenge->textValueText = Label("TextValue");
  }
  platform::Text* Label(const std::string& name) {
    return engine->CreateGameObject(name)->AddComponent<platform::Text>();
  }
  // Fills the widgets both dialogs share and returns the same pointer with its own type, so the
  // caller can go on to the fields of that dialog.
  template <class Controller>
  Controller* Widgets(Controller* dialog) {
    dialog->textNoContent = Label("TextNoContent");
    dialog->textApplyCancel = Label("TextApplyCancel");
    dialog->parentContent = engine->CreateGameObject("ParentContent");
    return dialog;
  }
  // Frames of a few real milliseconds each, so the server has time to answer, until `done`.
  bool Until(const std::function<bool()>& done, int frames = 900) {
    // The game clock advances 1/60 s a frame while at least 2 ms of real time pass. 900 frames are
    // 15 s for the game but can be under two for the test. A condition that is always false simply
    // runs all the frames.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    return done();
  }
  static bool NoneShown(const GoalDialog& dialog) { return dialog.textNoContent->gameObject().activeSelf(); }

  // Declared before the server and therefore destroyed after it: the process has ended when its
  // folder is removed.
  TempDir content;
  std::optional<ServerProcess> server;
  MissionsController* missions;
  ChallengeController* challenge;
};

}  // namespace

TEST_F(GoalDialogTest, TheFirstFetchAdoptsBothGoalsAndCancelAsksAgainWithoutAdopting) {
  ASSERT_NE(server->port(), 0) << server->log();
  missions->StartShowMessage(false);
  challenge->StartShowMessage(false);
  EXPECT_TRUE(NoneShown(*missions)) << "nothing on offer until the answer";
  ASSERT_TRUE(Until([&] { return !Modules::dataMissionsUse.empty() && !Modules::dataChallengeUse.empty(); }));
  const std::string mission = Modules::dataMissionsUse;
  // The part between the id and the item is left open; the rest must match the data above field by
  // field.
  EXPECT_TRUE(mission.starts_with("M1;") && mission.ends_with(";1;3;0;40")) << mission;
  EXPECT_TRUE(missions->showsCancel());
  EXPECT_EQ(missions->textApplyCancel->text, "Cancel");
  EXPECT_EQ(missions->numRequire->text, "x3");
  EXPECT_FALSE(NoneShown(*missions));
  EXPECT_EQ(challenge->textValueText->text, "CAT");
  EXPECT_TRUE(challenge->showsCancel());
  // The word is split into single letters, in order, as the list of what is still to be collected.
  EXPECT_EQ(Modules::listTextRequire, (std::vector<std::string>{"C", "A", "T"}));
  EXPECT_EQ(Read("SaveDataMissions"), mission);

  missions->ButtonApplyCancelClick();  // Cancel
  EXPECT_EQ(Modules::dataMissionsUse, "");
  EXPECT_EQ(Read("SaveDataMissions"), "");
  EXPECT_FALSE(missions->showsCancel());
  // Waits for the widgets as well as the data, because the button below works on what the dialog
  // shows.
  ASSERT_TRUE(Until([&] { return !Modules::dataMissionsNew.empty() && !NoneShown(*missions); }));
  // Half a second more, so that a late adoption would still be noticed.
  Frames(30);
  EXPECT_EQ(Modules::dataMissionsUse, "") << "offered, not adopted: the first fetch is over";
  EXPECT_EQ(missions->textApplyCancel->text, "Apply");
  missions->ButtonApplyCancelClick();  // Apply
  // Applying stores exactly the text that was adopted the first time.
  EXPECT_EQ(Modules::dataMissionsUse, mission);
  EXPECT_TRUE(missions->showsCancel());
}

TEST_F(GoalDialogTest, AGoalCompletedTodayIsNotOfferedAgainUntilTheNextDay) {
  ASSERT_NE(server->port(), 0) << server->log();
  missions->StartShowMessage(false);
  ASSERT_TRUE(Until([&] { return !Modules::dataMissionsUse.empty(); }));
  // Plays the completion by hand: the goal moves from in use to old, and newMissions is false as
  // on any later launch of the same day.
  Modules::dataMissionsOld = Modules::dataMissionsUse;  // completed
  Modules::dataMissionsUse = "";
  Modules::newMissions = false;
  Modules::dataMissionsNew = "";
  missions->StartShowMessage(false);
  Frames(120);
  // The 120 frames before this pass without real waiting. These 60 add pauses, so the server's
  // answer has time to arrive and be turned down.
  Until([] { return false; }, 60);
  EXPECT_TRUE(NoneShown(*missions)) << "No missions";
  EXPECT_EQ(Modules::dataMissionsNew, "");
  missions->ButtonApplyCancelClick();  // Apply with nothing on offer: closes
  EXPECT_EQ(Modules::dataMissionsUse, "");

  Modules::newMissions = true;  // the first launch of the next day
  missions->StartShowMessage(false);
  ASSERT_TRUE(Until([&] { return !NoneShown(*missions); }));
  // The server still has a single mission, so the new day offers the one completed before.
  EXPECT_EQ(Modules::dataMissionsNew, Modules::dataMissionsOld);
}

TEST_F(GoalDialogTest, TheLatestFetchWinsAndOneWithoutAnAnswerEndsAsNoGoal) {
  ASSERT_NE(server->port(), 0) << server->log();
  // With automatic adoption off, an answer that was accepted would appear in dataMissionsNew,
  // where the test looks for it.
  Modules::autoGetMissions = false;
  const SilentPort silent;
  ASSERT_NE(silent.port, 0);
  // The time-out is reported in the log, so error output is collected from here until
  // GetCapturedStderr.
  testing::internal::CaptureStderr();
  missions->StartShowMessage(false);                                        // to the server, answered
  // Changed only after the first fetch has begun, so the two requests go to different ports.
  Modules::linkServer = "http://127.0.0.1:" + std::to_string(silent.port);  // then one that never answers
  missions->StartShowMessage(false);
  Until([] { return false; }, 300);  // 5 s: the server's answer is in and dropped
  EXPECT_EQ(Modules::dataMissionsNew, "") << "the older fetch's answer does not count";
  EXPECT_TRUE(NoneShown(*missions));
  // 300 + 330 frames are 10.5 s of game time, just beyond the limit of 10 s.
  Until([] { return false; }, 330);  // past the 10 s the fetch waits
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("missions: no answer within 10 s"), std::string::npos) << log;
  EXPECT_TRUE(NoneShown(*missions));
  EXPECT_FALSE(missions->showsCancel());
  EXPECT_EQ(Modules::dataMissionsUse, "");
}
