#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnimationClip.hpp"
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

// The motions of the hero's clip fields, by field name.
using ClipMotions = std::map<std::string, std::vector<std::shared_ptr<const platform::Motion>>>;

struct CharacterEntry {
  std::string code;  // "001".."007"
  std::string name;
  std::string codeBody = "N01";  // the body the worn models' fits are chosen by
  HeroTuning tuning;
  HeroBody body;
  // Clip lengths in seconds at speed 1, by HeroController clip field; a list
  // field ("aniJumpNormal") holds one length per entry.
  std::map<std::string, std::vector<float>> clips;

  // Puts the template's tuning values and clips on a hero; a clip plays the
  // motion `motions` names for its field (entry i of a list field the i-th,
  // repeating), or only keeps time.
  void ApplyTo(HeroController& hero, const ClipMotions& motions = {}) const;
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
