#pragma once
#include <cstdint>

namespace platform {

// Frame timing, written by the engine loop. Inside a fixed step `deltaTime` is
// the step length and `time` the fixed time.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float smoothDeltaTime = 1.0f / 60.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float timeScale = 1;
  static inline double time = 0;
  static inline double fixedTime = 0;
  static inline double unscaledTime = 0;
  static inline std::int64_t frameCount = 0;

  // Back to program-start values.
  static void Reset();
};

}  // namespace platform
