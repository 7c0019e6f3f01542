#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameConfig.hpp"
#include "platform/Paths.hpp"

int main(int argc, char** argv) {
  // the source tree's data, and no window or sound device, unless the caller says otherwise
  setenv("VELORA_DATA", VELORA_TEST_DATA, 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::SetDataRoot(platform::FindDataRoot());
  if (!GameConfig::LoadShipped()) return 1;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
