#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

// A player changes settings in the dialog with the mouse, or a script presses the
// controls by name; the next launch has them.
TEST(Settings, RowsPressedInTheDialogAreSavedForTheNextLaunch) {
  for (const char* file : {"settings.txt", "settings-pressed.txt"}) {
    const TempDir data;
    const std::string folder = " --data-dir " + data.path.string();
    const VeloraResult run =
        RunVelora("--headless --replay " + ReplayFilePath(file) + " --frames 600" + folder);
    ASSERT_EQ(run.exitCode, 0) << file << "\n" << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["statusGame"], "play")
        << file << ": the tap after the dialog closed started a run";

    const VeloraResult dump = RunVelora("--dump-save" + folder);
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const nlohmann::json saved = nlohmann::json::parse(dump.out);
    EXPECT_EQ(saved["reducedEffect"], 2) << file;
    EXPECT_EQ(saved["volumeBackground"], 0) << file;
    EXPECT_EQ(saved["curvedWorld"], 0) << file;
    EXPECT_EQ(saved["volumeAction"], 1) << file << ": a row not pressed keeps its value";
    EXPECT_EQ(saved["valueSensitivity"], 60) << file;
  }
}
