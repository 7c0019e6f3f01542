/*
 * Loads the clips of sounds.json once per process and copies those the resource list declares into
 * its members by name. The load errors are kept beside the clips, so each LoadGameSounds call
 * reports them again and returns false, even when the faulty sound is not one of the list's.
 */
#include "core/GameSounds.hpp"

#include <algorithm>

#include "core/ListResourcesGame.hpp"
#include "platform/Paths.hpp"
#include "platform/audio/SoundBank.hpp"

namespace {

struct Made {
  platform::SoundBank::Clips clips;
  std::vector<std::string> errors;
};

const Made& Sounds() {
  static const Made made = [] {
    Made m;
    m.clips = platform::SoundBank::Load(platform::DataRoot() / "sounds" / "sounds.json", m.errors);
    return m;
  }();
  return made;
}

}  // namespace

bool LoadGameSounds(ListResourcesGame& list, std::vector<std::string>& errors) {
  const Made& made = Sounds();
  errors.insert(errors.end(), made.errors.begin(), made.errors.end());
  bool ok = made.errors.empty();
  const std::string file = (platform::DataRoot() / "sounds" / "sounds.json").string();
  auto take = [&](const char* name, Modules::Clip& clip) {
    if (const auto found = made.clips.find(name); found != made.clips.end()) {
      clip = found->second;
    } else {
      ok = false;
      const std::string field = file + ": sounds." + name;
      // A clip that failed to load already has an error under its field, so only one without such
      // an error is reported as missing. The character after the name must be '.' or ':';
      // otherwise an error about "audioCoinBig" would hide a missing "audioCoin".
      const bool faulty = std::any_of(made.errors.begin(), made.errors.end(), [&](const std::string& e) {
        return e.starts_with(field) && e.size() > field.size() &&
               (e[field.size()] == '.' || e[field.size()] == ':');
      });
      if (!faulty) errors.push_back(field + ": is missing");
    }
  };
#define SOUND_CLIP(name) take(#name, list.name);
#include "core/SoundClips.inc"
#undef SOUND_CLIP
  return ok;
}

Modules::Clip GameSound(std::string_view name) {
  const Made& made = Sounds();
  const auto found = made.clips.find(name);
  return found == made.clips.end() ? nullptr : found->second;
}
