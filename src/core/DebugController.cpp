/*
 * Appends a frame rate line to the overlay text every second and cuts the text back every three,
 * so it can briefly run past the limit; without a text attached, both calls do nothing.
 */
#include "core/DebugController.hpp"

#include <cstdio>

#include "platform/Time.hpp"

void DebugController::Start() {
  if (checkFPS) InvokeRepeating("UpdateFPS", 1, 1, [this] { UpdateFPS(); });
  InvokeRepeating("TrimLines", 3, 3, [this] { TrimLines(); });
}

void DebugController::UpdateFPS() {
  if (!textDebug || platform::Time::smoothDeltaTime <= 0) return;
  char line[32];
  std::snprintf(line, sizeof line, "\nFPS:%.1f", 1.0 / platform::Time::smoothDeltaTime);
  textDebug->text += line;
}

void DebugController::TrimLines() {
  if (!textDebug) return;
  std::string& text = textDebug->text;
  int lines = 0;
  // Counts newlines from the end and drops the 30th with all before it, leaving 29 newlines and so
  // 30 lines. Shorter text stays whole.
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '\n' && ++lines == keptLines) {
      text.erase(0, i + 1);
      return;
    }
  }
}
