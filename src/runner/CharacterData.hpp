#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "runner/HeroTuning.hpp"

class HeroController;
namespace platform {
class DataFile;
}


// The body collider on the child "myCollider": a capsule (radius, height) or a
// box (size), centred at `center` in the child's space; the child stands at
// local height `pointY` above the feet.
struct HeroBody {
  enum class Shape { capsule, box };
  Shape shape = Shape::capsule;
  float radius = 0.8f;
  float height = 3.2f;
  platform::Vector3 size{1.6f, 3.2f, 1.6f};
  platform::Vector3 center{0, 0.8f, 0};
  float pointY = 0.8f;
  float mass = 1;
  float pointCheckRay = 1;  // height of the probe point above the feet
};

struct CharacterEntry {
  std::string code;  // "001".."007"
  std::string name;
  HeroTuning tuning;
  HeroBody body;
  // Clip lengths in seconds at speed 1, by HeroController clip field; a list
  // field ("aniJumpNormal") holds one length per entry.
  std::map<std::string, std::vector<float>> clips;

  // Puts the template's tuning values and clips on a hero.
  void ApplyTo(HeroController& hero) const;
};

// data/characters/characters.json: the world's gravity the tuning is made for
// and one entry per character code.
struct CharacterData {
  float gravity = 40;  // downward, units per second squared
  std::vector<CharacterEntry> characters;

  // Every problem is appended to `errors` as "file: field: what is wrong"; the
  // result is empty when there is any.
  static std::optional<CharacterData> Load(const std::filesystem::path& file,
                                           std::vector<std::string>& errors);
  static std::optional<CharacterData> Read(const platform::DataFile& file);
  // The shipped data (DataRoot()/characters/characters.json), loaded once;
  // null (with the faults logged) when it is faulty.
  static const CharacterData* Shipped();

  const CharacterEntry* Find(const std::string& code) const;
};

// The clip fields HeroController knows, each with whether it is a list.
const std::map<std::string, bool>& HeroClipFields();
