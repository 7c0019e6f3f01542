#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Modules.hpp"

class ListResourcesGame;

// The game's sounds, made at start-up from data/sounds/sounds.json (under
// platform::DataRoot()). Every clip of SoundClips.inc must be described.
// Made once per process, on first use; later calls hand out the same clips.
// Fills every clip of `list` that could be made; false, with errors naming the
// file and the field, when the file or one of the clips is faulty.
bool LoadGameSounds(ListResourcesGame& list, std::vector<std::string>& errors);

// A sound outside ListResourcesGame ("audioCoin", "audioHorn", "audioPowerUp")
// or one of its clips, from the file LoadGameSounds read; null when absent.
Modules::Clip GameSound(std::string_view name);
