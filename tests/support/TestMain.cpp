#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // the source tree's data, and no window or sound device, unless the caller says otherwise
  setenv("VELORA_DATA", VELORA_TEST_DATA, 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
