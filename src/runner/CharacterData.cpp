/*
 * Reads characters from a data file, checks them and copies one onto a HeroController. Load opens
 * the file and Read walks it, while ReadTuning, ReadBody and ReadClips lay the given values over
 * an entry that may begin as a copy of an earlier one. One fault recorded on the way makes Read
 * return nothing, so callers get the complete data or none. ApplyTo relies on the clip names and
 * lengths checked there. The tables ClipFields and tuningFields tie names in the file to hero
 * members.
 */
#include "runner/CharacterData.hpp"

#include <iterator>
#include <set>

#include "platform/DataFile.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "runner/HeroController.hpp"

namespace {

using ClipMember = HeroController::Clip HeroController::*;
using ListMember = HeroController::ClipList HeroController::*;

// One clip slot of the hero. Each table row must set exactly one pointer, single for one clip or
// list for a set of variants, because ReadClips branches on list and ApplyTo on single.
struct ClipField {
  ClipMember single = nullptr;
  ListMember list = nullptr;
};

// The key is both the name used in the file and the start of the clip's name on the hero. A row
// added here is at once accepted by ReadClips, listed by HeroClipFields and written by ApplyTo.
const std::map<std::string, ClipField>& ClipFields() {
  using H = HeroController;
  static const std::map<std::string, ClipField> fields = {
      {"aniRunNormal", {&H::aniRunNormal}},
      {"aniRunMagnet", {&H::aniRunMagnet}},
      {"aniRunSkis", {&H::aniRunSkis}},
      {"aniRunSkisMagnet", {&H::aniRunSkisMagnet}},
      {"aniRunRocket", {&H::aniRunRocket}},
      {"aniRunRocketMagnet", {&H::aniRunRocketMagnet}},
      {"aniRunJumper", {&H::aniRunJumper}},
      {"aniRunCable", {&H::aniRunCable}},
      {"aniRunCableMagnet", {&H::aniRunCableMagnet}},
      {"aniRunBonus", {&H::aniRunBonus}},
      {"aniLeftNormal", {&H::aniLeftNormal}},
      {"aniRightNormal", {&H::aniRightNormal}},
      {"aniLeftMagnet", {&H::aniLeftMagnet}},
      {"aniRightMagnet", {&H::aniRightMagnet}},
      {"aniLeftRocket", {&H::aniLeftRocket}},
      {"aniRightRocket", {&H::aniRightRocket}},
      {"aniLeftRocketMagnet", {&H::aniLeftRocketMagnet}},
      {"aniRightRocketMagnet", {&H::aniRightRocketMagnet}},
      {"aniLeftSkis", {&H::aniLeftSkis}},
      {"aniRightSkis", {&H::aniRightSkis}},
      {"aniLeftSkisMagnet", {&H::aniLeftSkisMagnet}},
      {"aniRightSkisMagnet", {&H::aniRightSkisMagnet}},
      {"aniLeftSkisWall", {&H::aniLeftSkisWall}},
      {"aniRightSkisWall", {&H::aniRightSkisWall}},
      {"aniLeftSkisWallMagnet", {&H::aniLeftSkisWallMagnet}},
      {"aniRightSkisWallMagnet", {&H::aniRightSkisWallMagnet}},
      {"aniFallNormal", {&H::aniFallNormal}},
      {"aniFallMagnet", {&H::aniFallMagnet}},
      {"aniFallSkis", {&H::aniFallSkis}},
      {"aniFallSkisMagnet", {&H::aniFallSkisMagnet}},
      {"aniFallRocket", {&H::aniFallRocket}},
      {"aniFallJumper", {&H::aniFallJumper}},
      {"aniFallCable", {&H::aniFallCable}},
      {"aniDieFront", {&H::aniDieFront}},
      {"aniDieBack", {&H::aniDieBack}},
      {"aniDieBackScene", {&H::aniDieBackScene}},
      {"aniDieCatch", {&H::aniDieCatch}},
      {"aniMoveUp", {&H::aniMoveUp}},
      {"aniMoveDown", {&H::aniMoveDown}},
      {"aniDriver", {&H::aniDriver}},
      {"aniIdleMenu", {&H::aniIdleMenu}},
      {"aniActionMenu", {&H::aniActionMenu}},
      {"aniOhNoMenu", {&H::aniOhNoMenu}},
      {"aniSideLeft", {&H::aniSideLeft}},
      {"aniSideRight", {&H::aniSideRight}},
      {"aniCallSkis", {&H::aniCallSkis}},
      {"aniJumpNormal", {nullptr, &H::aniJumpNormal}},
      {"aniJumpPower", {nullptr, &H::aniJumpPower}},
      {"aniJumpMagnet", {nullptr, &H::aniJumpMagnet}},
      {"aniJumpMagnetPower", {nullptr, &H::aniJumpMagnetPower}},
      {"aniJumpSkis", {nullptr, &H::aniJumpSkis}},
      {"aniJumpSkisPower", {nullptr, &H::aniJumpSkisPower}},
      {"aniJumpSkisMagnet", {nullptr, &H::aniJumpSkisMagnet}},
      {"aniJumpSkisMagnetPower", {nullptr, &H::aniJumpSkisMagnetPower}},
      {"aniDownNormal", {nullptr, &H::aniDownNormal}},
      {"aniDownMagnet", {nullptr, &H::aniDownMagnet}},
      {"aniDownSkis", {nullptr, &H::aniDownSkis}},
      {"aniDownSkisMagnet", {nullptr, &H::aniDownSkisMagnet}},
      {"aniLeftCable", {nullptr, &H::aniLeftCable}},
      {"aniRightCable", {nullptr, &H::aniRightCable}},
      {"aniLeftCableMagnet", {nullptr, &H::aniLeftCableMagnet}},
      {"aniRightCableMagnet", {nullptr, &H::aniRightCableMagnet}},
  };
  return fields;
}

using platform::DataNode;
using platform::Need;
using platform::Range;

// Bounds shared by several tuning rows. Apart from hold, which starts at 0, they start above it,
// so a speed, height or factor can't be zero or negative.
constexpr Range<float> speed{0.1f, 100};
constexpr Range<float> height{0.1f, 50};
constexpr Range<float> hold{0, 10};
constexpr Range<float> factor{0.1f, 10};
constexpr Range<float> flight{1, 200};

struct TuningField {
  std::string_view name;
  float HeroTuning::*member;
  Range<float> bounds;
};

// Every tuning value with its bounds; moveLeftRight stops at 5, so that an
// edge swipe (lane ±2) stays inside the out-of-world bound of ±10.
constexpr TuningField tuningFields[] = {
    {"moveLeftRight", &HeroTuning::moveLeftRight, {1, 5}},
    {"speedMoveLeftRight", &HeroTuning::speedMoveLeftRight, speed},
    {"speedMoveBack", &HeroTuning::speedMoveBack, speed},
    {"numSpeedAct", &HeroTuning::numSpeedAct, factor},
    {"jumpNormalHeight", &HeroTuning::jumpNormalHeight, height},
    {"speedJumpNormal", &HeroTuning::speedJumpNormal, speed},
    {"jumpPowerHeight", &HeroTuning::jumpPowerHeight, height},
    {"speedJumpPower", &HeroTuning::speedJumpPower, speed},
    {"jumpRocketHeight", &HeroTuning::jumpRocketHeight, height},
    {"speedJumpRocket", &HeroTuning::speedJumpRocket, speed},
    {"jumpJumperHeight", &HeroTuning::jumpJumperHeight, height},
    {"speedJumpJumper", &HeroTuning::speedJumpJumper, speed},
    {"jumpCableHeight", &HeroTuning::jumpCableHeight, height},
    {"speedJumpCable", &HeroTuning::speedJumpCable, speed},
    {"jumpBonusHeight", &HeroTuning::jumpBonusHeight, height},
    {"speedJumpBonus", &HeroTuning::speedJumpBonus, speed},
    {"timeFallNormal", &HeroTuning::timeFallNormal, hold},
    {"timeFallPower", &HeroTuning::timeFallPower, hold},
    {"timeFallJumper", &HeroTuning::timeFallJumper, hold},
    {"numSpeedAni", &HeroTuning::numSpeedAni, factor},
    {"balloonHeight", &HeroTuning::balloonHeight, flight},
    {"speedBalloonFly", &HeroTuning::speedBalloonFly, factor},
    {"timeFlying", &HeroTuning::timeFlying, hold},
};

// Walks the members present in the file, not the table, so a value left out keeps its default or
// the one inherited from base, and an unknown name is reported.
void ReadTuning(const DataNode& value, HeroTuning& t) {
  if (!value.IsObject()) return;
  for (const auto& [key, member] : value.Members({0, std::size(tuningFields)})) {
    const TuningField* field = nullptr;
    for (const TuningField& f : tuningFields)
      if (f.name == key) field = &f;
    if (field)
      member.Get(t.*field->member, field->bounds);
    else
      member.Fault("is not a tuning value");
  }
}

void ReadBody(const DataNode& value, HeroBody& body) {
  if (!value.IsObject()) return;
  value.Known({"shape", "radius", "height", "size", "center", "pointY", "mass", "pointCheckRay"});
  value.Choice("shape", body.shape, {{"capsule", HeroBody::Shape::capsule}, {"box", HeroBody::Shape::box}});
  value.Read("radius", body.radius, Range<float>{0.05f, 5});
  value.Read("height", body.height, Range<float>{0.1f, 20});
  value.Read("size", body.size, Range<float>{0.05f, 20});
  value.Read("center", body.center, Range<float>{-10, 10});
  value.Read("pointY", body.pointY, Range<float>{0.01f, 10});
  value.Read("mass", body.mass, Range<float>{0.01f, 1000});
  value.Read("pointCheckRay", body.pointCheckRay, Range<float>{0.01f, 10});
  // Tests the merged body, not just what this entry gives: a base of height 1 with a new radius of
  // 0.6 fails, since 1 < 1.2. A box isn't tested.
  if (body.shape == HeroBody::Shape::capsule && body.height < 2 * body.radius)
    value["height"].Fault("a capsule must be at least as tall as its width (2 × radius)");
}

void ReadClips(const DataNode& value, std::map<std::string, std::vector<float>>& out) {
  constexpr Range<float> clipLength{0.01f, 60};
  if (!value.IsObject()) return;
  for (const auto& [key, lengths] : value.Members({0, ClipFields().size()})) {
    auto it = ClipFields().find(key);
    if (it == ClipFields().end()) {
      lengths.Fault("is not a clip of the hero");
      continue;
    }
    // Lengths are gathered here and stored only if all were accepted, so a bad list never leaves
    // part of itself in out.
    std::vector<float> read;
    bool ok = true;
    if (it->second.list) {
      const std::vector<DataNode> items = lengths.Items({1, 16});
      ok = !items.empty();
      // Get stands before "&& ok" so that it still runs after a failure and later items are
      // checked too.
      for (const DataNode& item : items) ok = item.Get(read.emplace_back(), clipLength) && ok;
    } else {
      ok = lengths.Get(read.emplace_back(), clipLength);
    }
    // Replaces an inherited list as a whole. What is stored has at least one length, which
    // lengths.front() in ApplyTo needs.
    if (ok) out[key] = std::move(read);
  }
}

}  // namespace

// Gives true for a name that takes a list of clips and false for one that takes a single clip;
// built once from ClipFields, so the two can't drift apart.
const std::map<std::string, bool>& HeroClipFields() {
  static const std::map<std::string, bool> fields = [] {
    std::map<std::string, bool> out;
    for (const auto& [name, field] : ClipFields()) out[name] = field.list != nullptr;
    return out;
  }();
  return fields;
}

// Overwrites the hero's tuning, body code and the clips named in this entry; other clips stay as
// they are, and body isn't applied here.
void CharacterEntry::ApplyTo(HeroController& hero, const ClipMotions& motions) const {
  static_cast<HeroTuning&>(hero) = tuning;
  hero.codeBody = codeBody;
  for (const auto& [name, lengths] : clips) {
    // at() throws for an unknown name; ReadClips lets in names from this same table only.
    const ClipField& field = ClipFields().at(name);
    const auto found = motions.find(name);
    // Motions wrap round when there are fewer than lengths: 3 lengths with 2 motions take motions
    // 0, 1 and 0. Without any, the clip gets its length and a null motion.
    const auto motion = [&](std::size_t i) -> std::shared_ptr<const platform::Motion> {
      if (found == motions.end() || found->second.empty()) return nullptr;
      return found->second[i % found->second.size()];
    };
    if (field.single) {
      hero.*field.single = std::make_shared<const platform::AnimationClip>(
          platform::AnimationClip{name, lengths.front(), motion(0)});
    } else {
      HeroController::ClipList& list = hero.*field.list;
      // Cleared first, so applying another character replaces the variants rather than adding to
      // them. Each name ends in its index: aniJumpNormal0, aniJumpNormal1.
      list.clear();
      for (std::size_t i = 0; i < lengths.size(); ++i)
        list.push_back(std::make_shared<const platform::AnimationClip>(
            platform::AnimationClip{name + std::to_string(i), lengths[i], motion(i)}));
    }
  }
}

std::optional<CharacterData> CharacterData::Read(const platform::DataFile& file) {
  const DataNode doc = file.root();
  if (!doc.IsObject()) return std::nullopt;
  // The fault count is compared with this one at the end, so reading carries on after a fault and
  // can report several in one pass.
  const std::size_t before = doc.faults();
  doc.Known({"gravity", "characters"});
  CharacterData data;
  doc.Read("gravity", data.gravity, Range<float>{1, 200}, Need::required);
  std::set<std::string> codes;
  for (const DataNode& value : doc.Member("characters", Need::required).Items({1, 64})) {
    if (!value.IsObject()) continue;
    value.Known({"code", "name", "base", "codeBody", "tuning", "body", "clips"});
    CharacterEntry entry;
    // a character may start from an earlier one's tuning, body and clips and change only what differs
    std::string base;
    // Find searches the entries already added, so a base must stand earlier in the file and an
    // entry can't name itself.
    if (value.Read("base", base, 16)) {
      if (const CharacterEntry* earlier = data.Find(base))
        entry = *earlier;
      else
        value["base"].Fault("no earlier character has the code \"" + base + "\"");
    }
    // The copy brings the base's code and name along; without clearing, an entry with no name
    // would pass under its base's.
    entry.code.clear();
    entry.name.clear();
    if (value.Read("code", entry.code, 16, Need::required)) {
      // The code stays text because its zeros count: "001" passes, "1" and "0001" do not.
      if (entry.code.size() != 3 || entry.code.find_first_not_of("0123456789") != std::string::npos)
        value["code"].Fault("must be three digits, like \"001\"");
      if (!codes.insert(entry.code).second) value["code"].Fault("\"" + entry.code + "\" is used twice");
    }
    value.Read("name", entry.name, 32);
    if (value.Read("codeBody", entry.codeBody, 16) &&
        entry.codeBody.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
      value["codeBody"].Fault("must be capital letters and digits, like \"N01\"");
    if (const DataNode tuning = value["tuning"]; tuning.present()) ReadTuning(tuning, entry.tuning);
    if (const DataNode body = value["body"]; body.present()) ReadBody(body, entry.body);
    if (const DataNode clips = value["clips"]; clips.present()) ReadClips(clips, entry.clips);
    data.characters.push_back(std::move(entry));
  }
  if (doc.faults() != before) return std::nullopt;
  return data;
}

std::optional<CharacterData> CharacterData::Load(const std::filesystem::path& file,
                                                 std::vector<std::string>& errors) {
  const auto data = platform::DataFile::Open(file, errors);
  return data ? Read(*data) : std::nullopt;
}

const CharacterData* CharacterData::Shipped() {
  // Loaded on the first call and kept for the rest of the process, a failure included: after one,
  // later calls return null without trying again.
  static const std::optional<CharacterData> shipped = [] {
    std::vector<std::string> errors;
    auto data = Load(platform::DataRoot() / "characters" / "characters.json", errors);
    for (const std::string& error : errors) platform::Log(error);
    return data;
  }();
  return shipped ? &*shipped : nullptr;
}

// Returns null when no entry matches. The pointer aims into characters, so adding entries can
// invalidate it; Read copies the entry before it adds another.
const CharacterEntry* CharacterData::Find(const std::string& code) const {
  for (const CharacterEntry& entry : characters)
    if (entry.code == code) return &entry;
  return nullptr;
}
