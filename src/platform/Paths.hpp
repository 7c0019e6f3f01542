#pragma once
#include <filesystem>

namespace platform {

// Where the game's read-only data lives: $VELORA_DATA, else the "data" folder
// beside or above the executable's folder, else ./data.
std::filesystem::path DataRoot();
// Where saved progress lives by default: $XDG_DATA_HOME/velora, else ~/.local/share/velora.
std::filesystem::path UserDataDir();

}  // namespace platform
