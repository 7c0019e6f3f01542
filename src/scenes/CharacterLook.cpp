/*
 * Reads the table of character looks, colours and silhouette parts keyed by character code. Every
 * entry starts from the defaults in CharacterLook, and each readable value replaces one of them.
 */
#include "scenes/CharacterLook.hpp"

#include "platform/DataFile.hpp"

using platform::DataNode;
using platform::Range;

namespace {

// A colour is three numbers from 0 to 1 read as a vector, with alpha fixed at 1. If the read
// fails, out is left alone and the default colour stands.
void ReadColor(const DataNode& look, const char* key, platform::Color& out) {
  platform::Vector3 rgb;
  if (look.Read(key, rgb, Range<float>{0, 1})) out = {rgb.x, rgb.y, rgb.z, 1};
}

}  // namespace

std::map<std::string, CharacterLook> CharacterLook::Read(const platform::DataFile& file) {
  std::map<std::string, CharacterLook> looks;
  const DataNode doc = file.root();
  if (!doc.IsObject()) return looks;
  doc.Known({"//", "looks"});
  for (const auto& [code, value] : doc.Member("looks", platform::Need::required).Members({1, 64})) {
    // An entry that is not an object gets no look at all, not even a default one.
    if (!value.IsObject()) continue;
    value.Known({"skin", "hair", "hat", "top", "bottom", "shoes", "accent", "hairStyle", "extra", "height",
                 "width", "head"});
    // Made anew for each code, so a value left out falls back to the default and not to the
    // previous character's.
    CharacterLook look;
    ReadColor(value, "skin", look.skin);
    ReadColor(value, "hair", look.hair);
    ReadColor(value, "hat", look.hat);
    ReadColor(value, "top", look.top);
    ReadColor(value, "bottom", look.bottom);
    ReadColor(value, "shoes", look.shoes);
    ReadColor(value, "accent", look.accent);
    // The accepted names are also listed beside the field in the header; keep the two in step.
    value.Choice("hairStyle", look.hairStyle,
                 {"short", "spiky", "ponytail", "bun", "cap", "hood", "beanie", "helmet", "mohawk",
                  "peakedCap", "braids", "headband", "nemes"});
    value.Choice("extra", look.extra,
                 {"none", "backpack", "scarf", "headphones", "guitar", "collar", "glasses"});
    value.Read("height", look.height, Range<float>{0.85f, 1.15f});
    value.Read("width", look.width, Range<float>{0.8f, 1.2f});
    value.Read("head", look.head, Range<float>{0.85f, 1.15f});
    // Stored even when some values were faulty, unlike a fit in CharacterFits, which one fault
    // removes.
    looks[code] = look;
  }
  return looks;
}
