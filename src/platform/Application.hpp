#pragma once
#include <atomic>

namespace platform {

// Process-wide settings the frame pacing of the desktop loop honours.
struct Application {
  static inline int targetFrameRate = 60;  // frames a second; 0 or less: as fast as possible
  static inline int vSyncCount = 0;        // 0: no vertical sync
  static inline bool screenNeverSleeps = false;
  // Set by Quit and by a termination signal: the frame loop ends after the frame in hand.
  static inline std::atomic<bool> quitRequested = false;

  static void Quit() { quitRequested = true; }
  // SIGTERM, SIGINT and SIGHUP ask the frame loop to end (as Quit does) instead of ending the
  // process on the spot, so the game can keep what it has before it exits.
  static void QuitOnTerminationSignals();
};

}  // namespace platform
