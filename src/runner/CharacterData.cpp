#include "runner/CharacterData.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "runner/HeroController.hpp"

using nlohmann::json;

namespace {

using ClipMember = HeroController::Clip HeroController::*;
using ListMember = HeroController::ClipList HeroController::*;

struct ClipField {
  ClipMember single = nullptr;
  ListMember list = nullptr;
};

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

// Reads the fields of one file, collecting errors that name the file and the field.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}
  void Error(const std::string& field, const std::string& what) {
    errors_.push_back(file_ + ": " + field + ": " + what);
  }

  // A number above 0 (or any number when `positive` is false), if present.
  bool Number(const json& object, const std::string& key, const std::string& field, float& out,
              bool positive = true) {
    if (!object.contains(key)) return false;
    const json& value = object[key];
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Error(field + key, "must be a number");
      return false;
    }
    const float number = value.get<float>();
    if (positive && !(number > 0)) {
      Error(field + key, "must be above 0");
      return false;
    }
    out = number;
    return true;
  }

  bool Vector(const json& object, const std::string& key, const std::string& field, platform::Vector3& out) {
    if (!object.contains(key)) return false;
    const json& value = object[key];
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      Error(field + key, "must be a list of three numbers");
      return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

void ReadTuning(Reader& r, const json& value, const std::string& field, HeroTuning& t) {
  static const std::set<std::string> known = {
      "moveLeftRight",    "speedMoveLeftRight", "speedMoveBack",   "numSpeedAct",      "jumpNormalHeight",
      "speedJumpNormal",  "jumpPowerHeight",    "speedJumpPower",  "jumpRocketHeight", "speedJumpRocket",
      "jumpJumperHeight", "speedJumpJumper",    "jumpCableHeight", "speedJumpCable",   "jumpBonusHeight",
      "speedJumpBonus",   "timeFallNormal",     "timeFallPower",   "timeFallJumper",   "numSpeedAni"};
  if (!value.is_object()) {
    r.Error(field.substr(0, field.size() - 1), "must be an object");
    return;
  }
  for (const auto& [key, _] : value.items())
    if (!known.count(key)) r.Error(field + key, "is not a tuning value");
  r.Number(value, "moveLeftRight", field, t.moveLeftRight);
  r.Number(value, "speedMoveLeftRight", field, t.speedMoveLeftRight);
  r.Number(value, "speedMoveBack", field, t.speedMoveBack);
  r.Number(value, "numSpeedAct", field, t.numSpeedAct);
  r.Number(value, "jumpNormalHeight", field, t.jumpNormalHeight);
  r.Number(value, "speedJumpNormal", field, t.speedJumpNormal);
  r.Number(value, "jumpPowerHeight", field, t.jumpPowerHeight);
  r.Number(value, "speedJumpPower", field, t.speedJumpPower);
  r.Number(value, "jumpRocketHeight", field, t.jumpRocketHeight);
  r.Number(value, "speedJumpRocket", field, t.speedJumpRocket);
  r.Number(value, "jumpJumperHeight", field, t.jumpJumperHeight);
  r.Number(value, "speedJumpJumper", field, t.speedJumpJumper);
  r.Number(value, "jumpCableHeight", field, t.jumpCableHeight);
  r.Number(value, "speedJumpCable", field, t.speedJumpCable);
  r.Number(value, "jumpBonusHeight", field, t.jumpBonusHeight);
  r.Number(value, "speedJumpBonus", field, t.speedJumpBonus);
  r.Number(value, "timeFallNormal", field, t.timeFallNormal, false);
  r.Number(value, "timeFallPower", field, t.timeFallPower, false);
  r.Number(value, "timeFallJumper", field, t.timeFallJumper, false);
  r.Number(value, "numSpeedAni", field, t.numSpeedAni);
  for (const char* hold : {"timeFallNormal", "timeFallPower", "timeFallJumper"})
    if (value.contains(hold) && value[hold].is_number() && value[hold].get<double>() < 0)
      r.Error(field + hold, "must not be below 0");
  // an edge swipe (lane ±2) must stay inside the out-of-world bound of ±10
  if (2 * t.moveLeftRight > 10)
    r.Error(field + "moveLeftRight", "an edge swipe would carry the hero to x = " +
                                         std::to_string(2 * t.moveLeftRight) + ", past the bound of 10");
}

void ReadBody(Reader& r, const json& value, const std::string& field, HeroBody& body) {
  if (!value.is_object()) {
    r.Error(field.substr(0, field.size() - 1), "must be an object");
    return;
  }
  if (value.contains("shape")) {
    const json& shape = value["shape"];
    if (shape == "capsule")
      body.shape = HeroBody::Shape::capsule;
    else if (shape == "box")
      body.shape = HeroBody::Shape::box;
    else
      r.Error(field + "shape", "must be \"capsule\" or \"box\"");
  }
  r.Number(value, "radius", field, body.radius);
  r.Number(value, "height", field, body.height);
  r.Vector(value, "size", field, body.size);
  r.Vector(value, "center", field, body.center);
  r.Number(value, "pointY", field, body.pointY);
  r.Number(value, "mass", field, body.mass);
  r.Number(value, "pointCheckRay", field, body.pointCheckRay);
  if (body.shape == HeroBody::Shape::capsule && body.height < 2 * body.radius)
    r.Error(field + "height", "a capsule must be at least as tall as its width (2 × radius)");
  if (body.shape == HeroBody::Shape::box && (body.size.x <= 0 || body.size.y <= 0 || body.size.z <= 0))
    r.Error(field + "size", "every side must be above 0");
}

void ReadClips(Reader& r, const json& value, const std::string& field,
               std::map<std::string, std::vector<float>>& out) {
  if (!value.is_object()) {
    r.Error(field.substr(0, field.size() - 1), "must be an object");
    return;
  }
  for (const auto& [key, lengths] : value.items()) {
    auto it = ClipFields().find(key);
    if (it == ClipFields().end()) {
      r.Error(field + key, "is not a clip of the hero");
      continue;
    }
    const bool list = it->second.list != nullptr;
    std::vector<float> read;
    if (list) {
      if (!lengths.is_array() || lengths.empty()) {
        r.Error(field + key, "must list the lengths of its clips");
        continue;
      }
      for (const json& length : lengths) read.push_back(length.is_number() ? length.get<float>() : -1);
    } else {
      read.push_back(lengths.is_number() ? lengths.get<float>() : -1);
    }
    bool ok = true;
    for (float length : read) ok = ok && std::isfinite(length) && length > 0;
    if (!ok) {
      r.Error(field + key, list ? "every length must be a number above 0" : "must be a length above 0");
      continue;
    }
    out[key] = std::move(read);
  }
}

}  // namespace

const std::map<std::string, bool>& HeroClipFields() {
  static const std::map<std::string, bool> fields = [] {
    std::map<std::string, bool> out;
    for (const auto& [name, field] : ClipFields()) out[name] = field.list != nullptr;
    return out;
  }();
  return fields;
}

void CharacterEntry::ApplyTo(HeroController& hero) const {
  static_cast<HeroTuning&>(hero) = tuning;
  for (const auto& [name, lengths] : clips) {
    const ClipField& field = ClipFields().at(name);
    if (field.single) {
      hero.*field.single = std::make_shared<const HeroClip>(HeroClip{name, lengths.front()});
    } else {
      HeroController::ClipList& list = hero.*field.list;
      list.clear();
      for (std::size_t i = 0; i < lengths.size(); ++i)
        list.push_back(std::make_shared<const HeroClip>(HeroClip{name + std::to_string(i), lengths[i]}));
    }
  }
}

std::optional<CharacterData> CharacterData::Load(const std::filesystem::path& file,
                                                 std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  Reader r(file.string(), errors);
  std::ifstream in(file);
  if (!in) {
    r.Error("(file)", "cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const json doc = json::parse(text.str(), nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    r.Error("(file)", "is not a JSON object");
    return std::nullopt;
  }
  CharacterData data;
  if (!doc.contains("gravity"))
    r.Error("gravity", "is missing");
  else
    r.Number(doc, "gravity", "", data.gravity);
  if (!doc.contains("characters") || !doc["characters"].is_array() || doc["characters"].empty()) {
    r.Error("characters", "must list at least one character");
  } else {
    std::set<std::string> codes;
    for (std::size_t i = 0; i < doc["characters"].size(); ++i) {
      const json& value = doc["characters"][i];
      const std::string field = "characters[" + std::to_string(i) + "].";
      CharacterEntry entry;
      if (!value.is_object() || !value.contains("code") || !value["code"].is_string()) {
        r.Error(field + "code", "is missing");
      } else {
        entry.code = value["code"].get<std::string>();
        const bool digits =
            entry.code.size() == 3 && entry.code.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) r.Error(field + "code", "must be three digits, like \"001\"");
        if (!codes.insert(entry.code).second) r.Error(field + "code", "\"" + entry.code + "\" is used twice");
      }
      if (!value.is_object()) continue;
      if (value.contains("name") && value["name"].is_string()) entry.name = value["name"].get<std::string>();
      if (value.contains("tuning"))
        ReadTuning(r, value["tuning"], field + "tuning.", entry.tuning);
      else
        ReadTuning(r, json::object(), field + "tuning.", entry.tuning);
      if (value.contains("body")) ReadBody(r, value["body"], field + "body.", entry.body);
      if (value.contains("clips")) ReadClips(r, value["clips"], field + "clips.", entry.clips);
      data.characters.push_back(std::move(entry));
    }
  }
  if (errors.size() != before) return std::nullopt;
  return data;
}

const CharacterData* CharacterData::Shipped() {
  static const std::optional<CharacterData> shipped = [] {
    std::vector<std::string> errors;
    auto data = Load(platform::DataRoot() / "characters" / "characters.json", errors);
    for (const std::string& error : errors) platform::Log(error);
    return data;
  }();
  return shipped ? &*shipped : nullptr;
}

const CharacterEntry* CharacterData::Find(const std::string& code) const {
  for (const CharacterEntry& entry : characters)
    if (entry.code == code) return &entry;
  return nullptr;
}
