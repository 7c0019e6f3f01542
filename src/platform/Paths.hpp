#pragma once
#include <filesystem>

namespace platform {

// The data folder this installation ships: $VELORA_DATA, else the "data" folder
// beside or above the executable's folder, else ./data.
std::filesystem::path FindDataRoot();
// Sets the folder the game's read-only data is read from. Every entry point
// (the game, the tests, the tools) sets it at start; nothing reads data before.
void SetDataRoot(std::filesystem::path root);
// The folder SetDataRoot set; empty before.
const std::filesystem::path& DataRoot();
// Where saved progress lives by default: $XDG_DATA_HOME/velora, else ~/.local/share/velora.
std::filesystem::path UserDataDir();

}  // namespace platform
