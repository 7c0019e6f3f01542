#pragma once

namespace platform {

// Process-wide settings the frame pacing of the desktop loop honours.
struct Application {
  static inline int targetFrameRate = 60;  // frames a second; 0 or less: as fast as possible
  static inline int vSyncCount = 0;        // 0: no vertical sync
  static inline bool screenNeverSleeps = false;
  // Set by Quit: the frame loop ends after the frame in hand.
  static inline bool quitRequested = false;

  static void Quit() { quitRequested = true; }
};

}  // namespace platform
