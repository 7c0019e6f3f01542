// The game's window closed by the window manager during a run keeps the run.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"
#include "window/XServer.hpp"

TEST(WindowClose, ClosingTheWindowDuringARunBanksIt) {
  XServer x(640, 900);
  ASSERT_TRUE(x.ok()) << "no Xvfb display";
  const TempDir dir;
  VeloraProcess game("--autopilot --data-dir " + dir.path.string(),
                     {{"DISPLAY", x.name()}, {"SDL_VIDEODRIVER", "x11"}});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitForLog("menu up"));
  std::uint64_t id = 0;
  for (int i = 0; i < 1000 && !(id = x.Find("Velora")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(id, 0u);
  // the autopilot starts its run about three seconds after the menu comes up; a busy machine draws
  // the window's frames slower, so the wait is for both time and work
  std::this_thread::sleep_for(std::chrono::seconds(8));
  ASSERT_TRUE(game.WaitForWork(12));
  x.Close(id);
  x.Sync();
  const VeloraResult closed = game.Wait();
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  const nlohmann::json summary = nlohmann::json::parse(closed.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << closed.out;
  ASSERT_GT(summary["coins"].get<int>(), 0) << "no coins taken before the close: nothing was tested";
  const VeloraResult dump = RunVelora("--dump-save --data-dir " + dir.path.string());
  const nlohmann::json save = nlohmann::json::parse(dump.out, nullptr, false);
  EXPECT_EQ(save["totalCoin"], summary["coins"]);
  EXPECT_EQ(save["totalScore"].get<double>(), std::max(100.0, summary["scoreBest"].get<double>()));
}
