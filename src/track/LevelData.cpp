#include "track/LevelData.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {

// Reads fields of one JSON file, collecting errors that name the file and field.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Error(const std::string& field, const std::string& what) { errors_.push_back(file_ + ": " + field + ": " + what); }

  std::optional<json> Parse(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
      Error("(file)", "cannot be read");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    json document = json::parse(text.str(), nullptr, false, true);
    if (document.is_discarded()) {
      Error("(file)", "is not valid JSON");
      return std::nullopt;
    }
    return document;
  }

  template <class T>
  bool Number(const json& object, const std::string& key, const std::string& field, T& out, bool required = false) {
    if (!object.contains(key)) {
      if (required) Error(field + key, "is missing");
      return false;
    }
    const json& value = object[key];
    if (!value.is_number()) {
      Error(field + key, "must be a number");
      return false;
    }
    out = value.get<T>();
    return true;
  }

  bool Bool(const json& object, const std::string& key, const std::string& field, bool& out) {
    if (!object.contains(key)) return false;
    if (!object[key].is_boolean()) {
      Error(field + key, "must be true or false");
      return false;
    }
    out = object[key].get<bool>();
    return true;
  }

  bool Text(const json& object, const std::string& key, const std::string& field, std::string& out,
            bool required = false) {
    if (!object.contains(key)) {
      if (required) Error(field + key, "is missing");
      return false;
    }
    if (!object[key].is_string() || object[key].get<std::string>().empty()) {
      Error(field + key, "must be a non-empty text");
      return false;
    }
    out = object[key].get<std::string>();
    return true;
  }

  bool Vector(const json& object, const std::string& key, const std::string& field, platform::Vector3& out) {
    if (!object.contains(key)) return false;
    const json& value = object[key];
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      Error(field + key, "must be three numbers [x, y, z]");
      return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
  }

  bool Percent(const json& object, const std::string& key, const std::string& field, int& out) {
    if (!Number(object, key, field, out)) return false;
    if (out < 0 || out > 100) Error(field + key, "must be a percentage from 0 to 100");
    return true;
  }

  bool Codes(const json& object, const std::string& key, const std::string& field, std::vector<std::string>& out) {
    if (!object.contains(key)) return false;
    const json& value = object[key];
    if (!value.is_array()) {
      Error(field + key, "must be a list of segment codes");
      return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_string() || value[i].get<std::string>().empty() ||
          value[i].get<std::string>().find(';') != std::string::npos)
        Error(field + key + "[" + std::to_string(i) + "]", "must be a segment code (text without \";\")");
      else
        out.push_back(value[i].get<std::string>());
    }
    return true;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

void ReadTuning(Reader& r, const json& doc, TrackTuning& t) {
  r.Number(doc, "laneWidth", "", t.laneWidth, true);
  r.Number(doc, "numEditSpeed", "", t.numEditSpeed, true);
  r.Number(doc, "pointBySpeed", "", t.pointBySpeed, true);
  r.Number(doc, "timeChangeSpeed", "", t.timeChangeSpeed, true);
  r.Number(doc, "stepSpeedMove", "", t.stepSpeedMove, true);
  r.Number(doc, "destanShowMore", "", t.destanShowMore, true);
  r.Number(doc, "maxShowTerrainFront", "", t.maxShowTerrainFront, true);
  r.Number(doc, "maxShowTerrainBack", "", t.maxShowTerrainBack, true);
  r.Number(doc, "handelPerTime", "", t.handelPerTime, true);
  if (t.laneWidth <= 0) r.Error("laneWidth", "must be above 0");
  if (t.numEditSpeed <= 0) r.Error("numEditSpeed", "must be above 0");
  if (t.timeChangeSpeed <= 0) r.Error("timeChangeSpeed", "must be above 0");
  if (t.maxShowTerrainFront < 1) r.Error("maxShowTerrainFront", "must be at least 1");
  if (t.maxShowTerrainBack < 1) r.Error("maxShowTerrainBack", "must be at least 1");
  if (t.handelPerTime < 1) r.Error("handelPerTime", "must be at least 1");
}

void ReadKinds(Reader& r, const json& doc, std::map<std::string, ObstacleKind>& kinds) {
  if (!doc.contains("kinds") || !doc["kinds"].is_object()) {
    r.Error("kinds", "must be an object of obstacle kinds by name");
    return;
  }
  for (const auto& [name, value] : doc["kinds"].items()) {
    const std::string field = "kinds." + name + ".";
    ObstacleKind kind;
    kind.name = name;
    r.Text(value, "look", field, kind.look, true);
    r.Number(value, "length", field, kind.length, true);
    if (kind.length <= 0) r.Error(field + "length", "must be above 0");
    r.Number(value, "speedMove", field, kind.speedMove);
    r.Number(value, "farMoreHide", field, kind.farMoreHide);
    r.Bool(value, "lights", field, kind.lights);
    r.Bool(value, "horn", field, kind.horn);
    r.Percent(value, "percentPlay", field, kind.percentPlay);
    r.Number(value, "distancePlay", field, kind.distancePlay);
    r.Bool(value, "dips", field, kind.dips);
    if (!value.contains("colliders") || !value["colliders"].is_array() || value["colliders"].empty()) {
      r.Error(field + "colliders", "must list at least one collider");
    } else {
      for (std::size_t i = 0; i < value["colliders"].size(); ++i) {
        const json& c = value["colliders"][i];
        const std::string cf = field + "colliders[" + std::to_string(i) + "].";
        ColliderData collider;
        r.Vector(c, "center", cf, collider.center);
        if (!r.Vector(c, "size", cf, collider.size)) r.Error(cf + "size", "is missing");
        if (collider.size.x <= 0 || collider.size.y <= 0 || collider.size.z <= 0)
          r.Error(cf + "size", "every side must be above 0");
        r.Vector(c, "rotation", cf, collider.rotation);
        std::string text;
        if (r.Text(c, "typeBarrier", cf, text)) {
          if (auto type = TypeBarrierFromString(text))
            collider.typeBarrier = *type;
          else
            r.Error(cf + "typeBarrier", "unknown class \"" + text + "\" (normal, alwaysFall, neverFall, slowSpeed)");
        }
        if (r.Text(c, "typeFalling", cf, text)) {
          if (auto type = TypeFallingFromString(text))
            collider.typeFalling = *type;
          else
            r.Error(cf + "typeFalling", "unknown kind \"" + text + "\" (front, back, backScene, policeCatch)");
        }
        r.Bool(c, "supportSkis", cf, collider.supportSkis);
        r.Bool(c, "isWallLeft", cf, collider.isWallLeft);
        r.Bool(c, "isWallRight", cf, collider.isWallRight);
        r.Bool(c, "neverDestroy", cf, collider.neverDestroy);
        kind.colliders.push_back(collider);
      }
    }
    kinds[name] = std::move(kind);
  }
}

void ReadContent(Reader& r, const json& value, const std::string& field, const TrackTuning& tuning,
                 const std::map<std::string, ObstacleKind>& kinds, bool substitute, ContentData& out) {
  const bool isObstacle = value.contains("obstacle"), isPickup = value.contains("pickup"),
             isCoins = value.contains("coins");
  if (isObstacle + isPickup + isCoins != 1) {
    r.Error(field.substr(0, field.size() - 1), "must carry exactly one of \"obstacle\", \"pickup\" or \"coins\"");
    return;
  }
  std::string text;
  if (isObstacle) {
    out.kind = ContentData::Kind::obstacle;
    if (r.Text(value, "obstacle", field, out.obstacle) && !kinds.count(out.obstacle))
      r.Error(field + "obstacle", "unknown obstacle kind \"" + out.obstacle + "\"");
  } else if (isPickup) {
    out.kind = ContentData::Kind::pickup;
    if (r.Text(value, "pickup", field, text)) {
      if (auto item = TypeItemsFromString(text))
        out.item = *item;
      else
        r.Error(field + "pickup", "unknown item \"" + text + "\"");
    }
  } else {
    out.kind = ContentData::Kind::coins;
    if (r.Number(value, "coins", field, out.count) && out.count < 1) r.Error(field + "coins", "must be at least 1");
    r.Number(value, "spacing", field, out.spacing);
    r.Number(value, "rise", field, out.rise);
  }
  int lane = 0;
  if (r.Number(value, "lane", field, lane) && (lane < -1 || lane > 1)) r.Error(field + "lane", "must be -1, 0 or 1");
  out.x = static_cast<float>(lane) * tuning.laneWidth;
  r.Number(value, "x", field, out.x);
  r.Number(value, "y", field, out.y);
  r.Number(value, "z", field, out.z, true);
  r.Percent(value, "percentShow", field, out.percentShow);
  if (value.contains("substitute")) {
    if (out.kind != ContentData::Kind::obstacle || substitute) {
      r.Error(field + "substitute", "only an obstacle placed on a segment may have a substitute");
    } else if (!value["substitute"].is_array() || value["substitute"].empty()) {
      r.Error(field + "substitute", "must list the content shown instead");
    } else {
      for (std::size_t i = 0; i < value["substitute"].size(); ++i) {
        ContentData sub;
        ReadContent(r, value["substitute"][i], field + "substitute[" + std::to_string(i) + "].", tuning, kinds, true, sub);
        if (value["substitute"].size() > 1 && sub.kind == ContentData::Kind::obstacle)
          r.Error(field + "substitute[" + std::to_string(i) + "]",
                  "an obstacle can only be a substitute on its own; a group substitutes pickups and coins");
        out.substitute.push_back(std::move(sub));
      }
    }
  }
}

void ReadSegments(Reader& r, const json& doc, const TrackTuning& tuning, const std::vector<std::string>& themes,
                  const std::map<std::string, ObstacleKind>& kinds, std::vector<SegmentData>& segments) {
  if (!doc.contains("segments") || !doc["segments"].is_array()) {
    r.Error("segments", "must be a list of segments");
    return;
  }
  std::set<std::string> codes;
  for (std::size_t i = 0; i < doc["segments"].size(); ++i) {
    const json& value = doc["segments"][i];
    const std::string field = "segments[" + std::to_string(i) + "].";
    SegmentData segment;
    if (r.Text(value, "code", field, segment.code, true)) {
      if (segment.code.find(';') != std::string::npos) r.Error(field + "code", "must not contain \";\"");
      if (!codes.insert(segment.code).second) r.Error(field + "code", "\"" + segment.code + "\" is used twice");
    }
    if (r.Text(value, "theme", field, segment.theme, true) &&
        std::find(themes.begin(), themes.end(), segment.theme) == themes.end())
      r.Error(field + "theme", "unknown theme \"" + segment.theme + "\"");
    r.Number(value, "length", field, segment.length, true);
    if (segment.length <= 0) r.Error(field + "length", "must be above 0");
    r.Codes(value, "alternatives", field, segment.alternatives);
    r.Percent(value, "percentRan", field, segment.percentRan);
    r.Bool(value, "supportMenu", field, segment.supportMenu);
    r.Bool(value, "ground", field, segment.ground);
    if (value.contains("content")) {
      if (!value["content"].is_array()) {
        r.Error(field + "content", "must be a list");
      } else {
        for (std::size_t j = 0; j < value["content"].size(); ++j) {
          ContentData content;
          const std::string cf = field + "content[" + std::to_string(j) + "].";
          ReadContent(r, value["content"][j], cf, tuning, kinds, false, content);
          // the whole obstacle, or the whole coin line, stays on its segment
          float from = content.z, to = content.z;
          if (content.kind == ContentData::Kind::obstacle && kinds.count(content.obstacle)) {
            from -= 0.5f * kinds.at(content.obstacle).length;
            to += 0.5f * kinds.at(content.obstacle).length;
          } else if (content.kind == ContentData::Kind::coins) {
            to += static_cast<float>(content.count - 1) * content.spacing;
          }
          if (from < -0.5f * segment.length - 0.01f || to > 0.5f * segment.length + 0.01f)
            r.Error(cf + "z", "reaches outside the segment (" + std::to_string(from) + " to " + std::to_string(to) + ")");
          segment.content.push_back(std::move(content));
        }
      }
    }
    segments.push_back(std::move(segment));
  }
  for (std::size_t i = 0; i < segments.size(); ++i)
    for (std::size_t j = 0; j < segments[i].alternatives.size(); ++j)
      if (!codes.count(segments[i].alternatives[j]))
        r.Error("segments[" + std::to_string(i) + "].alternatives[" + std::to_string(j) + "]",
                "no segment has the code \"" + segments[i].alternatives[j] + "\"");
}

void ReadScenes(Reader& r, const json& doc, std::vector<SceneData>& scenes) {
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
    r.Error("scenes", "must be a list of scenes");
    return;
  }
  for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
    const json& value = doc["scenes"][i];
    const std::string field = "scenes[" + std::to_string(i) + "].";
    SceneData scene;
    r.Text(value, "name", field, scene.name, true);
    std::string kind;
    if (r.Text(value, "kind", field, kind, true)) {
      if (kind != "normal" && kind != "bonus") r.Error(field + "kind", "must be \"normal\" or \"bonus\"");
      scene.bonus = kind == "bonus";
    }
    if (!r.Codes(value, "codes", field, scene.codes)) r.Error(field + "codes", "is missing");
    scenes.push_back(std::move(scene));
  }
}

}  // namespace

std::optional<LevelData> LevelData::Load(const std::filesystem::path& folder, std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  LevelData data;
  auto open = [&](const char* name, auto&& read) {
    Reader reader((folder / name).string(), errors);
    if (auto doc = reader.Parse(folder / name)) read(reader, *doc);
  };
  open("track.json", [&](Reader& r, const json& doc) {
    ReadTuning(r, doc, data.tuning);
    if (!doc.contains("themes") || !doc["themes"].is_array() || doc["themes"].empty())
      r.Error("themes", "must list the visual themes");
    else
      for (const json& theme : doc["themes"])
        if (theme.is_string()) data.themes.push_back(theme.get<std::string>());
  });
  open("obstacles.json", [&](Reader& r, const json& doc) { ReadKinds(r, doc, data.kinds); });
  open("segments.json", [&](Reader& r, const json& doc) {
    ReadSegments(r, doc, data.tuning, data.themes, data.kinds, data.segments);
  });
  open("scenes.json", [&](Reader& r, const json& doc) {
    ReadScenes(r, doc, data.scenes);
    const std::size_t minimum = static_cast<std::size_t>(data.tuning.maxShowTerrainFront) + 2;
    int normal = 0, bonus = 0;
    for (std::size_t i = 0; i < data.scenes.size(); ++i) {
      const SceneData& scene = data.scenes[i];
      const std::string field = "scenes[" + std::to_string(i) + "].codes";
      (scene.bonus ? bonus : normal)++;
      if (scene.codes.size() < minimum)
        r.Error(field, "has " + std::to_string(scene.codes.size()) + " positions; a scene needs at least " +
                           std::to_string(minimum) + " (maxShowTerrainFront + 2)");
      for (std::size_t j = 0; j < scene.codes.size(); ++j)
        if (!data.FindSegment(scene.codes[j]))
          r.Error(field + "[" + std::to_string(j) + "]", "no segment has the code \"" + scene.codes[j] + "\"");
    }
    if (normal < 2) r.Error("scenes", "needs at least two normal scenes");
    if (bonus < 1) r.Error("scenes", "needs at least one bonus scene");
    if (!data.scenes.empty() && data.scenes.front().bonus) r.Error("scenes[0].kind", "the first scene must be normal");
  });
  if (errors.size() > before) return std::nullopt;
  return data;
}

const SegmentData* LevelData::FindSegment(const std::string& code) const {
  for (const SegmentData& segment : segments)
    if (segment.code == code) return &segment;
  return nullptr;
}
