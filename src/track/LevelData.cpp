/*
 * Turns four parsed data files into one LevelData, checking every entry as it is copied. The
 * readers run in the order track, kinds, segments, scenes, because the later ones look up names
 * and sizes the earlier ones stored. A problem becomes a fault on its node and reading goes on, so
 * one load can report several problems. Faulty entries may therefore sit in the half-built data;
 * the fault count compared at the end of Read keeps such data from being handed out.
 */
#include "track/LevelData.hpp"

#include <algorithm>
#include <set>

#include "platform/DataFile.hpp"

using platform::DataNode;
using platform::Need;
using platform::Range;

namespace {

constexpr std::size_t maxName = 32;
constexpr std::size_t maxCode = 16;
constexpr Range<int> percent{0, 100};
constexpr Range<float> length{0.1f, 400};
constexpr Range<float> offset{-200, 200};

// "normal" into TypeBarrier::normal, with a fault naming the choices when it is none of them.
template <class E>
void Named(const DataNode& object, std::string_view key, E& out, std::optional<E> (*parse)(std::string_view),
           const char* choices) {
  // When no text is read, out keeps the default its struct gave it, so an optional enum may be
  // left out of the data.
  std::string text;
  if (!object.Read(key, text, maxName)) return;
  if (const std::optional<E> value = parse(text))
    out = *value;
  else
    object[key].Fault("unknown value \"" + text + "\" (" + choices + ")");
}

// A segment code: a text without ";", which joins codes in saved lists.
bool Code(const DataNode& node, std::string& out) {
  // Read into a local first, so out changes only after both checks pass.
  std::string code;
  if (!node.Get(code, maxCode)) return false;
  // Saved lists are cut at each semicolon, so a code "a;b" would come back as the two codes "a"
  // and "b".
  if (code.find(';') != std::string::npos) {
    node.Fault("must not contain \";\"");
    return false;
  }
  out = std::move(code);
  return true;
}

// What is stored here steers the later readers: laneWidth turns lanes into x, themes is the list
// segment themes are looked up in, and maxShowTerrainFront sets the shortest scene allowed.
void ReadTrack(const DataNode& doc, LevelData& data) {
  if (!doc.IsObject()) return;
  doc.Known({"themes", "laneWidth", "numEditSpeed", "pointBySpeed", "timeChangeSpeed", "stepSpeedMove",
             "destanShowMore", "maxShowTerrainFront", "maxShowTerrainBack", "handelPerTime"});
  TrackTuning& t = data.tuning;
  doc.Read("laneWidth", t.laneWidth, Range<float>{1, 10}, Need::required);
  doc.Read("numEditSpeed", t.numEditSpeed, Range<float>{1, 100}, Need::required);
  doc.Read("pointBySpeed", t.pointBySpeed, Range<float>{0, 10}, Need::required);
  doc.Read("timeChangeSpeed", t.timeChangeSpeed, Range<float>{0.1f, 600}, Need::required);
  doc.Read("stepSpeedMove", t.stepSpeedMove, Range<float>{0, 0.1f}, Need::required);
  doc.Read("destanShowMore", t.destanShowMore, Range<float>{0, 200}, Need::required);
  doc.Read("maxShowTerrainFront", t.maxShowTerrainFront, Range<int>{1, 12}, Need::required);
  doc.Read("maxShowTerrainBack", t.maxShowTerrainBack, Range<int>{1, 12}, Need::required);
  doc.Read("handelPerTime", t.handelPerTime, Range<int>{1, 1000}, Need::required);
  for (const DataNode& theme : doc.Member("themes", Need::required).Items({1, 16})) {
    std::string name;
    // A theme that cannot be read is left out of the list, so a segment naming it is faulted as
    // well.
    if (theme.Get(name, maxName)) data.themes.push_back(name);
  }
}

// Fills kinds by name. Optional fields that are absent keep the defaults of ObstacleKind and
// ColliderData, so changing a default there changes each kind that relies on it.
void ReadKinds(const DataNode& doc, std::map<std::string, ObstacleKind>& kinds) {
  if (!doc.IsObject()) return;
  doc.Known({"kinds"});
  for (const auto& [name, value] : doc.Member("kinds", Need::required).Members({1, 64})) {
    if (!value.IsObject()) continue;
    value.Known({"look", "length", "speedMove", "farMoreHide", "lights", "horn", "percentPlay",
                 "distancePlay", "dips", "colliders"});
    ObstacleKind kind;
    kind.name = name;
    value.Read("look", kind.look, maxName, Need::required);
    value.Read("length", kind.length, length, Need::required);
    value.Read("speedMove", kind.speedMove, Range<float>{-1, 1});
    value.Read("farMoreHide", kind.farMoreHide, Range<float>{0, 400});
    value.Read("lights", kind.lights);
    value.Read("horn", kind.horn);
    value.Read("percentPlay", kind.percentPlay, percent);
    value.Read("distancePlay", kind.distancePlay, Range<float>{0, 400});
    value.Read("dips", kind.dips);
    for (const DataNode& c : value.Member("colliders", Need::required).Items({1, 8})) {
      if (!c.IsObject()) continue;
      c.Known({"center", "size", "rotation", "typeBarrier", "typeFalling", "supportSkis", "isWallLeft",
               "isWallRight", "neverDestroy"});
      ColliderData collider;
      c.Read("center", collider.center, offset);
      c.Read("size", collider.size, Range<float>{0.1f, 400}, Need::required);
      c.Read("rotation", collider.rotation, Range<float>{-360, 360});
      Named(c, "typeBarrier", collider.typeBarrier, TypeBarrierFromString,
            "normal, alwaysFall, neverFall, slowSpeed");
      Named(c, "typeFalling", collider.typeFalling, TypeFallingFromString,
            "front, back, backScene, policeCatch");
      c.Read("supportSkis", collider.supportSkis);
      c.Read("isWallLeft", collider.isWallLeft);
      c.Read("isWallRight", collider.isWallRight);
      c.Read("neverDestroy", collider.neverDestroy);
      kind.colliders.push_back(collider);
    }
    // Stored even when one of its fields was faulted, so segments that place this kind do not add
    // an "unknown obstacle kind" fault on top.
    kinds[name] = std::move(kind);
  }
}

// Reads one content entry and calls itself for the substitutes with substitute set to true. That
// flag makes a substitute's own list a fault, so the recursion is one level deep at most. The
// tuning and the kinds must have been read before.
void ReadContent(const DataNode& value, const TrackTuning& tuning,
                 const std::map<std::string, ObstacleKind>& kinds, bool substitute, ContentData& out) {
  if (!value.IsObject()) return;
  value.Known(
      {"obstacle", "pickup", "coins", "lane", "x", "y", "z", "percentShow", "spacing", "rise", "substitute"});
  const bool isObstacle = value["obstacle"].present(), isPickup = value["pickup"].present(),
             isCoins = value["coins"].present();
  // The three flags add up as 0 or 1: an entry with both an obstacle and coins gives 2, one with
  // none gives 0, and both are refused. After the early return out is still a default obstacle at
  // z 0, which the caller counts and stores like the others.
  if (isObstacle + isPickup + isCoins != 1) {
    value.Fault("must carry exactly one of \"obstacle\", \"pickup\" or \"coins\"");
    return;
  }
  if (isObstacle) {
    out.kind = ContentData::Kind::obstacle;
    if (value.Read("obstacle", out.obstacle, maxName) && !kinds.count(out.obstacle))
      value["obstacle"].Fault("unknown obstacle kind \"" + out.obstacle + "\"");
  } else if (isPickup) {
    out.kind = ContentData::Kind::pickup;
    std::string item;
    if (value.Read("pickup", item, maxName)) {
      if (auto type = TypeItemsFromString(item))
        out.item = *type;
      else
        value["pickup"].Fault("unknown item \"" + item + "\"");
    }
  } else {
    out.kind = ContentData::Kind::coins;
    value.Read("coins", out.count, Range<int>{1, LevelData::maxCoinsInLine});
    value.Read("spacing", out.spacing, Range<float>{0.5f, 50});
    value.Read("rise", out.rise, Range<float>{0, 40});
  }
  int lane = 0;
  value.Read("lane", lane, Range<int>{-1, 1});
  // The lane sets x first, so it stands when no x is given: with laneWidth 5, lane -1 gives -5. A
  // given x is read into the same field and so replaces the lane's value; it is not added to it.
  out.x = static_cast<float>(lane) * tuning.laneWidth;
  value.Read("x", out.x, Range<float>{-15, 15});
  value.Read("y", out.y, Range<float>{-10, 60});
  value.Read("z", out.z, offset, Need::required);
  value.Read("percentShow", out.percentShow, percent);
  const DataNode list = value["substitute"];
  if (!list.present()) return;
  // The kind must be known by now, so this test has to follow the branches above. Its second half
  // is what ends the recursion.
  if (out.kind == ContentData::Kind::coins || substitute) {
    list.Fault("only an obstacle or a pickup placed on a segment may have a substitute");
    return;
  }
  // Kept as a list because the rule below depends on how many substitutes there are, not just on
  // the one at hand.
  const std::vector<DataNode> items = list.Items({1, 16});
  for (const DataNode& item : items) {
    ContentData sub;
    ReadContent(item, tuning, kinds, true, sub);
    // An obstacle may stand in for an obstacle only when it is the sole substitute: an obstacle
    // beside a pickup is faulted here. The second test therefore sees obstacle substitutes only
    // from lists of one, and refuses them when the owner is a pickup.
    if (items.size() > 1 && sub.kind == ContentData::Kind::obstacle)
      item.Fault("an obstacle can only be a substitute on its own; a group substitutes pickups and coins");
    else if (out.kind == ContentData::Kind::pickup && sub.kind == ContentData::Kind::obstacle)
      item.Fault("a pickup's substitute is pickups or coins, never an obstacle");
    out.substitute.push_back(std::move(sub));
  }
}

// Coins and other objects a placed segment builds, its substitutes included.
void CountObjects(const ContentData& content, int& coins, int& objects) {
  // Adds to the counters without resetting them, so the caller sets them to zero first. A coin
  // line counts with all its coins, an obstacle or pickup as one object.
  if (content.kind == ContentData::Kind::coins)
    coins += content.count;
  else
    ++objects;
  // Substitutes count on top of their owner, though they are shown in its place. An obstacle with
  // a pickup and a line of 10 coins as substitutes gives 2 objects and 10 coins.
  for (const ContentData& sub : content.substitute) CountObjects(sub, coins, objects);
}

// Needs the themes, kinds and tuning already in data. Codes are collected in a set during the
// first pass and the alternatives are checked against it in a second one.
void ReadSegments(const DataNode& doc, LevelData& data) {
  if (!doc.IsObject()) return;
  doc.Known({"segments"});
  std::set<std::string> codes;
  for (const DataNode& value : doc.Member("segments", Need::required).Items({1, LevelData::maxSegments})) {
    SegmentData segment;
    if (!value.IsObject()) continue;
    value.Known(
        {"code", "theme", "length", "alternatives", "percentRan", "supportMenu", "ground", "content"});
    // insert reports false for a code it already holds, so the fault lands on the later of the two
    // segments.
    if (const DataNode code = value.Member("code", Need::required);
        code.present() && Code(code, segment.code))
      if (!codes.insert(segment.code).second) code.Fault("\"" + segment.code + "\" is used twice");
    if (value.Read("theme", segment.theme, maxName, Need::required) &&
        std::find(data.themes.begin(), data.themes.end(), segment.theme) == data.themes.end())
      value["theme"].Fault("unknown theme \"" + segment.theme + "\"");
    value.Read("length", segment.length, length, Need::required);
    if (const DataNode list = value["alternatives"]; list.present())
      for (const DataNode& code : list.Items({0, 16})) {
        std::string alternative;
        if (Code(code, alternative)) segment.alternatives.push_back(alternative);
      }
    value.Read("percentRan", segment.percentRan, percent);
    value.Read("supportMenu", segment.supportMenu);
    value.Read("ground", segment.ground);
    int coins = 0, objects = 0;
    if (const DataNode list = value["content"]; list.present())
      for (const DataNode& entry : list.Items({0, 256})) {
        ContentData content;
        ReadContent(entry, data.tuning, data.kinds, false, content);
        CountObjects(content, coins, objects);
        // the whole obstacle, or the whole coin line, stays on its segment
        float from = content.z, to = content.z;
        // at throws for a missing name, so the kind is looked up with count first. An obstacle of
        // unknown kind was faulted in ReadContent and is measured here as a point.
        if (content.kind == ContentData::Kind::obstacle && data.kinds.count(content.obstacle)) {
          from -= 0.5f * data.kinds.at(content.obstacle).length;
          to += 0.5f * data.kinds.at(content.obstacle).length;
        } else if (content.kind == ContentData::Kind::coins) {
          // A line has one gap fewer than it has coins: 10 coins at spacing 3 starting at z 0 end
          // at 27.
          to += static_cast<float>(content.count - 1) * content.spacing;
        }
        // z is measured from the segment's middle, so a length of 48 allows -24 to 24. An obstacle
        // 10 long at z 20 spans 15 to 25 and is refused. The extra 0.01 lets an object end exactly
        // on the edge despite float rounding.
        if (from < -0.5f * segment.length - 0.01f || to > 0.5f * segment.length + 0.01f)
          entry["z"].Fault("reaches outside the segment (" + platform::NumberText(from) + " to " +
                           platform::NumberText(to) + ")");
        segment.content.push_back(std::move(content));
      }
    // The limit is on the sum: three lines of 70 coins are each within maxCoinsInLine, but their
    // 210 are over the 200 a segment may hold.
    if (coins > LevelData::maxCoinsInSegment)
      value["content"].Fault("places " + std::to_string(coins) + " coins; at most " +
                             std::to_string(LevelData::maxCoinsInSegment) + " allowed");
    if (objects > LevelData::maxObjectsInSegment)
      value["content"].Fault("places " + std::to_string(objects) + " objects besides coins; at most " +
                             std::to_string(LevelData::maxObjectsInSegment) + " allowed");
    data.segments.push_back(std::move(segment));
  }
  const DataNode list = doc["segments"];
  // Done after the loop because an alternative may name a segment that stands further down the
  // list; only now does the set hold all the codes.
  for (std::size_t i = 0; i < data.segments.size(); ++i)
    for (std::size_t j = 0; j < data.segments[i].alternatives.size(); ++j)
      if (!codes.count(data.segments[i].alternatives[j]))
        list[i]["alternatives"][j].Fault("no segment has the code \"" + data.segments[i].alternatives[j] +
                                         "\"");
}

// Reads all scenes first, then checks them against the segments and the pool's limits. Both tuning
// and segments must be filled by then.
void ReadScenes(const DataNode& doc, LevelData& data) {
  if (!doc.IsObject()) return;
  doc.Known({"scenes"});
  const DataNode list = doc.Member("scenes", Need::required);
  for (const DataNode& value : list.Items({1, LevelData::maxScenes})) {
    SceneData scene;
    if (value.IsObject()) {
      value.Known({"name", "kind", "codes"});
      value.Read("name", scene.name, maxName, Need::required);
      std::string kind;
      if (value.Read("kind", kind, maxName, Need::required)) {
        if (kind != "normal" && kind != "bonus") value["kind"].Fault("must be \"normal\" or \"bonus\"");
        // Another text than these two is faulted and then treated as normal by the counts below.
        scene.bonus = kind == "bonus";
      }
      // An empty list is accepted at this point; the minimum number of positions is tested further
      // down.
      for (const DataNode& code :
           value.Member("codes", Need::required).Items({0, LevelData::maxScenePositions})) {
        std::string text;
        if (Code(code, text)) scene.codes.push_back(text);
      }
    }
    // Pushed even when the entry is no object, so data.scenes[i] and list[i] keep speaking of the
    // same scene in the checks below.
    data.scenes.push_back(std::move(scene));
  }
  // The last check calls front(), which needs at least one scene.
  if (data.scenes.empty()) return;

  // With maxShowTerrainFront 4 a scene needs 6 positions. A normal scene loops, and this way it
  // does not come round to a segment that is still among the four in front.
  const std::size_t minimum = static_cast<std::size_t>(data.tuning.maxShowTerrainFront) + 2;
  int normal = 0, bonus = 0;
  std::size_t positions = 0;
  long long coins = 0, objects = 0;
  for (std::size_t i = 0; i < data.scenes.size(); ++i) {
    const SceneData& scene = data.scenes[i];
    const DataNode codes = list[i]["codes"];
    (scene.bonus ? bonus : normal)++;
    positions += scene.codes.size();
    if (scene.codes.size() < minimum)
      codes.Fault("has " + std::to_string(scene.codes.size()) + " positions; a scene needs at least " +
                  std::to_string(minimum) + " (maxShowTerrainFront + 2)");
    for (std::size_t j = 0; j < scene.codes.size(); ++j) {
      // Costs are added per position, not per segment: a segment with 50 coins used at 10
      // positions adds 500 to the total.
      const SegmentData* segment = data.FindSegment(scene.codes[j]);
      if (!segment) {
        codes[j].Fault("no segment has the code \"" + scene.codes[j] + "\"");
        continue;
      }
      int segmentCoins = 0, segmentObjects = 0;
      for (const ContentData& content : segment->content) CountObjects(content, segmentCoins, segmentObjects);
      coins += segmentCoins;
      objects += segmentObjects;
    }
  }
  // the pool builds one segment for every position of every scene
  if (positions > LevelData::maxPoolSegments)
    list.Fault("the scenes have " + std::to_string(positions) + " positions together; at most " +
               std::to_string(LevelData::maxPoolSegments) + " allowed");
  if (coins + objects > LevelData::maxPoolObjects)
    list.Fault("the scenes place " + std::to_string(coins + objects) +
               " coins and objects together; at most " + std::to_string(LevelData::maxPoolObjects) +
               " allowed");
  // TerrainController::SetNewScene picks a normal scene other than the current one, which takes
  // two, and SetBonusScene does nothing without a bonus scene.
  if (normal < 2) list.Fault("needs at least two normal scenes");
  if (bonus < 1) list.Fault("needs at least one bonus scene");
  if (data.scenes.front().bonus) list[0]["kind"].Fault("the first scene must be normal");
}

}  // namespace

std::optional<LevelData> LevelData::Read(const platform::DataFile& track, const platform::DataFile& obstacles,
                                         const platform::DataFile& segments,
                                         const platform::DataFile& scenes) {
  // The files share one error list, so the track's root can speak for all four. Comparing with the
  // count at the start, not with zero, keeps earlier entries in that list from failing this read.
  const std::size_t before = track.root().faults();
  LevelData data;
  ReadTrack(track.root(), data);
  ReadKinds(obstacles.root(), data.kinds);
  ReadSegments(segments.root(), data);
  ReadScenes(scenes.root(), data);
  if (track.root().faults() != before) return std::nullopt;
  return data;
}

std::optional<LevelData> LevelData::Load(const std::filesystem::path& folder,
                                         std::vector<std::string>& errors) {
  auto track = platform::DataFile::Open(folder / "track.json", errors);
  auto obstacles = platform::DataFile::Open(folder / "obstacles.json", errors);
  auto segments = platform::DataFile::Open(folder / "segments.json", errors);
  auto scenes = platform::DataFile::Open(folder / "scenes.json", errors);
  // Tested only after all four were opened, so the errors of each file that fails to open are
  // gathered in one go.
  if (!track || !obstacles || !segments || !scenes) return std::nullopt;
  return Read(*track, *obstacles, *segments, *scenes);
}

// Searches in list order and returns the first match, or null for an unknown code. The pointer
// goes into segments, so it is good only until that vector is changed.
const SegmentData* LevelData::FindSegment(const std::string& code) const {
  for (const SegmentData& segment : segments)
    if (segment.code == code) return &segment;
  return nullptr;
}
