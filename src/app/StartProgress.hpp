#pragma once
#include <string>
#include <string_view>

namespace platform {
class Store;
}

// The saved progress a session starts from, as the text a posted replay carries, so that the
// session can be played again from the same progress: one line per stored key, "KEY i NUMBER" or
// "KEY s TEXT", the key and the text written as a replay file writes its answers (%XX).
namespace StartProgress {

std::string Text(const platform::Store& store);
// Stores the lines of `text` in `store` and flushes it; false, with the line's fault in `error`,
// when a line is not one Text writes.
bool Restore(std::string_view text, platform::Store& store, std::string& error);

}  // namespace StartProgress
