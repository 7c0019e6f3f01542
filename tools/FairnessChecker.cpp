#include "tools/FairnessChecker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/HeroController.hpp"
#include "runner/HeroPlanner.hpp"
#include "scenes/CharacterBuilder.hpp"

using hero_model::Action;
using hero_model::Box;
using hero_model::State;
using platform::Vector3;

namespace fairness {

namespace {

constexpr int settleFrames = 30;
constexpr int maxActionFrames = 240;

std::string Format(const char* format, double a) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

// --------------------------------------------------------------- the real hero

// Modules members the measurement changes, put back afterwards.
struct SavedModules {
  StatusGame statusGame = Modules::statusGame;
  float speedGame = Modules::speedGame;
  std::string gameGuide = Modules::gameGuide;
  Modules::ObjectRef mainCharacter = Modules::mainCharacter;
  int distanceEnemy = Modules::distanceEnemy;
  float speedAddMoreUse = Modules::speedAddMoreUse;
  Vector3 gravity = platform::Physics::gravity;
  ~SavedModules() {
    Modules::statusGame = statusGame;
    Modules::speedGame = speedGame;
    Modules::gameGuide = gameGuide;
    Modules::mainCharacter = mainCharacter;
    Modules::distanceEnemy = distanceEnemy;
    Modules::speedAddMoreUse = speedAddMoreUse;
    platform::Physics::gravity = gravity;
  }
};

// Frames until `done` holds, at most maxActionFrames (then -1).
template <class Done>
int FramesUntil(platform::Engine& engine, Done done) {
  for (int frames = 1; frames <= maxActionFrames; ++frames) {
    engine.RunFrames(1);
    if (done()) return frames;
  }
  return -1;
}

// --------------------------------------------------------------- level boxes

struct Label {
  std::string segment;
  std::string kind;
  float laneX = 0;
  float z = 0;  // in the segment
};

struct Piece {
  const SegmentData* segment = nullptr;
  unsigned variant = 0;  // bit i set: the i-th optional obstacle appears
  float centerZ = 0;     // in the hero's frame at frame 0
};

std::vector<const ContentData*> Optional(const SegmentData& segment) {
  std::vector<const ContentData*> out;
  for (const ContentData& c : segment.content)
    if (c.kind == ContentData::Kind::obstacle && c.percentShow < 100) out.push_back(&c);
  return out;
}

// Variants to check: every one when there are few, else the extremes and each one flipped.
std::vector<unsigned> Variants(const SegmentData& segment, int maxVariants) {
  const std::size_t n = Optional(segment).size();
  std::vector<unsigned> out;
  if (n == 0) return {0};
  if ((std::size_t{1} << n) <= static_cast<std::size_t>(maxVariants) && n < 16) {
    for (unsigned v = 0; v < (1u << n); ++v) out.push_back(v);
    return out;
  }
  const unsigned all = n >= 32 ? ~0u : (1u << n) - 1;
  out = {all, 0};
  for (std::size_t i = 0; i < n && i < 32; ++i) {
    out.push_back(all & ~(1u << i));
    out.push_back(1u << i);
  }
  return out;
}

class Builder {
 public:
  Builder(const LevelData& level, const hero_model::Params& params) : level_(level), params_(params) {}

  void Add(const Piece& piece, std::vector<Box>& boxes) {
    const std::vector<const ContentData*> optional = Optional(*piece.segment);
    for (const ContentData& content : piece.segment->content) {
      if (content.kind != ContentData::Kind::obstacle) continue;
      auto it = std::find(optional.begin(), optional.end(), &content);
      const bool shown = it == optional.end() || (piece.variant >> (it - optional.begin())) & 1u;
      if (shown) {
        AddObstacle(*piece.segment, content, piece.centerZ, boxes);
      } else if (content.substitute.size() == 1 &&
                 content.substitute[0].kind == ContentData::Kind::obstacle) {
        AddObstacle(*piece.segment, content.substitute[0], piece.centerZ, boxes);
      }
    }
  }

  const std::vector<Label>& labels() const { return labels_; }

 private:
  void AddObstacle(const SegmentData& segment, const ContentData& content, float centerZ,
                   std::vector<Box>& boxes) {
    auto kind = level_.kinds.find(content.obstacle);
    if (kind == level_.kinds.end()) return;
    const ObstacleKind& k = kind->second;
    const Vector3 root{content.x, content.y, content.z + centerZ};
    const int tag = static_cast<int>(labels_.size());
    labels_.push_back({segment.code, k.name, content.x, content.z});
    for (const ColliderData& c : k.colliders) {
      const platform::Quaternion turn = platform::EulerToQuaternion(c.rotation);
      auto corner = [&](float sx, float sy, float sz) {
        return root + c.center + turn * Vector3(sx * c.size.x, sy * c.size.y, sz * c.size.z);
      };
      Box box;
      box.tag = tag;
      Vector3 lo(1e9f), hi(-1e9f);
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
          for (float sz : {-0.5f, 0.5f}) {
            const Vector3 p = corner(sx, sy, sz);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
          }
      box.minX = lo.x, box.maxX = hi.x, box.minY = lo.y, box.maxY = hi.y, box.minZ = lo.z, box.maxZ = hi.z;
      if (c.typeBarrier == TypeBarrier::slowSpeed) box.kind = Box::Kind::slow;
      if (c.typeBarrier == TypeBarrier::neverFall && std::abs(turn.w) < 0.99999f) {
        box.kind = Box::Kind::ramp;
        Vector3 a = corner(0, 0.5f, -0.5f), b = corner(0, 0.5f, 0.5f);
        if (a.z > b.z) std::swap(a, b);
        box.zA = a.z, box.yA = a.y, box.zB = b.z, box.yB = b.y;
      }
      if (k.speedMove != 0) {
        // an oncoming obstacle has been moving since its near end came within range
        const float u = -k.speedMove * params_.speedGame;
        const float nearEnd = root.z - 0.5f * k.length;
        box.moveStep = u;
        box.nearEnd = nearEnd;
        if (nearEnd < params_.rangeRunObj) {
          const float perFrame = u * params_.frameSeconds / params_.stepSeconds;
          const float shift = (nearEnd - params_.rangeRunObj) * perFrame / params_.TrackStep();
          box.minZ += shift, box.maxZ += shift, box.zA += shift, box.zB += shift, box.nearEnd += shift;
          box.moving = true;
        }
      }
      boxes.push_back(box);
    }
  }

  const LevelData& level_;
  const hero_model::Params& params_;
  std::vector<Label> labels_;
};

std::string LaneName(float x, float laneWidth) {
  const int lane = static_cast<int>(std::lround(x / laneWidth));
  return std::to_string(lane);
}

// A way through the pieces from some entry lane; otherwise what stopped each lane.
struct Outcome {
  bool through = false;
  std::string why;
};

Outcome Through(const LevelData& level, const std::vector<Piece>& pieces, const hero_model::Params& params,
                const Options& options) {
  std::vector<Box> boxes;
  Builder builder(level, params);
  for (const Piece& piece : pieces) builder.Add(piece, boxes);
  const Piece& last = pieces.back();
  const float end = last.centerZ + 0.5f * last.segment->length + params.radius + 1;
  const hero_model::World world(params, boxes, true,
                                pieces.front().centerZ - 0.5f * pieces.front().segment->length, end + 1000);
  hero_model::PlanOptions plan;
  plan.horizon = static_cast<int>(std::ceil(end / params.TrackStep()));
  plan.margin = options.margin;
  plan.maxNodes = options.maxNodes;
  Outcome outcome;
  for (int lane = -1; lane <= 1; ++lane) {
    State start;
    start.x = static_cast<float>(lane) * params.laneWidth;
    start.laneOld = start.laneNew = lane;
    const hero_model::Plan found = hero_model::Search(world, start, plan);
    if (found.found) {
      outcome.through = true;
      return outcome;
    }
    // where this lane's furthest path ended
    const float travelled = static_cast<float>(found.deepest) * params.TrackStep();
    std::string where;
    for (const Piece& piece : pieces) {
      const float local = travelled - piece.centerZ;
      if (local <= 0.5f * piece.segment->length || &piece == &pieces.back()) {
        where = piece.segment->code + " z=" + Format("%+.1f", local);
        break;
      }
    }
    outcome.why += "; from lane " + std::to_string(lane) + ": stopped at " + where + " in lane " +
                   LaneName(found.deepestState.x, params.laneWidth);
    if (found.blocker >= 0) {
      const Label& label =
          builder.labels()[static_cast<std::size_t>(boxes[static_cast<std::size_t>(found.blocker)].tag)];
      outcome.why += " by " + label.kind + " (" + label.segment + " lane " +
                     LaneName(label.laneX, params.laneWidth) + ", z=" + Format("%+.1f", label.z) + ")";
    }
    if (found.nodes >= options.maxNodes) outcome.why += " (search gave up)";
  }
  return outcome;
}

std::string VariantText(const SegmentData& segment, unsigned variant) {
  const auto optional = Optional(segment);
  if (optional.empty()) return "";
  std::string text = " [";
  for (std::size_t i = 0; i < optional.size(); ++i) {
    if (i) text += ", ";
    text += optional[i]->obstacle + ((variant >> i) & 1u ? " shown" : " replaced");
  }
  return text + "]";
}

}  // namespace

// ---------------------------------------------------------------- timing

bool MeasureHero(platform::Engine& engine, const CharacterEntry& character, float gravity, float speedGame,
                 HeroTiming& out, std::string& error) {
  SavedModules saved;
  platform::Physics* previous = platform::Physics::installed();
  std::unique_ptr<platform::PhysicsWorld> world;
  if (!platform::PhysicsWorld::current()) {
    world = std::make_unique<platform::PhysicsWorld>(engine);
    platform::Physics::Install(world.get());
    engine.AddSystem(world.get());
  }
  platform::Physics::gravity = {0, -gravity, 0};
  Modules::gameGuide = "NO";
  Modules::statusGame = StatusGame::menu;

  platform::GameObject* ground = engine.CreateGameObject("Measure ground");
  ground->layer = platform::Layers::NameToLayer("KRV-Terrain");
  ground->transform().localPosition = {0, -0.5f, 100};
  ground->transform().localScale = {20, 1, 400};
  ground->AddComponent<platform::BoxCollider>();
  platform::GameObject* object = engine.Instantiate(CharacterBuilder::Prefab(character));
  object->transform().localPosition = {0, 0.3f, 0};
  Modules::mainCharacter = object;
  HeroController* hero = object->GetComponent<HeroController>();
  bool ok = hero != nullptr;
  if (ok) {
    engine.RunFrames(settleFrames);
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = speedGame;
    hero->ReStart();
    engine.RunFrames(12);

    hero->MoveRight(true);
    out.laneChangeFrames =
        FramesUntil(engine, [&] { return hero->doneMoveLeftRight && !hero->mesStartMove; });
    engine.RunFrames(settleFrames);

    float apex = 0;
    hero->MoveUp(true);
    out.jumpFrames = FramesUntil(engine, [&] {
      apex = std::max(apex, hero->transform().position().y);
      return hero->doneJumpHero && !hero->mesStartJump && !hero->checkFalling;
    });
    out.jumpApex = apex;
    engine.RunFrames(settleFrames);

    hero->MoveDown(true);
    out.rollFrames = FramesUntil(engine, [&] { return !hero->isDown; });
    ok = out.laneChangeFrames > 0 && out.jumpFrames > 0 && out.rollFrames > 0;
    if (!ok) error = "the hero did not finish a lane change, a jump or a roll within 4 s";
  } else {
    error = "the character prefab has no HeroController";
  }
  engine.Destroy(object);
  engine.Destroy(ground);
  engine.RunFrames(1);
  if (world) {
    engine.RemoveSystem(world.get());
    world.reset();
    platform::Physics::Install(previous);
  }
  return ok;
}

HeroTiming ModelTiming(const hero_model::Params& params) {
  const hero_model::World world(params, {}, true);
  HeroTiming t;
  State s;
  auto until = [&](Action first, auto done) {
    Action a = first;
    for (int frames = 1; frames <= maxActionFrames; ++frames) {
      hero_model::Step(s, a, world);
      a = Action::none;
      if (done()) return frames;
    }
    return -1;
  };
  t.laneChangeFrames = until(Action::right, [&] { return !s.moving; });
  for (int i = 0; i < settleFrames; ++i) hero_model::Step(s, Action::none, world);
  float apex = 0;
  t.jumpFrames = until(Action::up, [&] {
    apex = std::max(apex, s.y);
    return s.v == State::Vertical::ground;
  });
  t.jumpApex = apex;
  for (int i = 0; i < settleFrames; ++i) hero_model::Step(s, Action::none, world);
  t.rollFrames = until(Action::down, [&] { return !s.rolling; });
  return t;
}

// ---------------------------------------------------------------- the check

Report Check(const LevelData& level, const CharacterEntry& character, float gravity, const Options& options,
             const HeroTiming* measured) {
  Report report;
  const hero_model::Params params =
      hero_model::Params::From(character, gravity, options.speedGame, level.tuning.numEditSpeed);
  report.model = ModelTiming(params);
  if (measured) {
    report.measured = *measured;
    const HeroTiming& m = *measured;
    const HeroTiming& d = report.model;
    if (std::abs(m.laneChangeFrames - d.laneChangeFrames) > 1 || std::abs(m.jumpFrames - d.jumpFrames) > 1 ||
        std::abs(m.rollFrames - d.rollFrames) > 1 || std::abs(m.jumpApex - d.jumpApex) > 0.2f)
      report.problems.push_back(
          "the hero model does not move as the real hero: lane change " + std::to_string(d.laneChangeFrames) +
          " frames (real " + std::to_string(m.laneChangeFrames) + "), jump " + std::to_string(d.jumpFrames) +
          " (real " + std::to_string(m.jumpFrames) + "), apex " + Format("%.2f", d.jumpApex) + " (real " +
          Format("%.2f", m.jumpApex) + "), roll " + std::to_string(d.rollFrames) + " (real " +
          std::to_string(m.rollFrames) + ")");
  }
  const std::string speed = Format("%.2f", options.speedGame);

  // every segment on its own
  std::set<std::string> onTrack;
  for (const SceneData& scene : level.scenes) {
    if (scene.bonus) continue;
    for (const std::string& code : scene.codes) {
      onTrack.insert(code);
      if (const SegmentData* s = level.FindSegment(code))
        for (const std::string& alt : s->alternatives) onTrack.insert(alt);
    }
  }
  for (const SegmentData& segment : level.segments) {
    if (!onTrack.count(segment.code)) continue;
    if (!segment.ground) {
      report.notes.push_back(segment.code +
                             ": no ground (a bonus road, where no hit ends the run): not checked");
      continue;
    }
    ++report.segmentsChecked;
    for (unsigned variant : Variants(segment, options.maxVariants)) {
      const Outcome o = Through(level, {{&segment, variant, 1 + 0.5f * segment.length}}, params, options);
      if (!o.through)
        report.problems.push_back(segment.code + VariantText(segment, variant) +
                                  ": no way through at speed " + speed + o.why);
    }
  }

  // every two consecutive positions of every normal scene, with their alternatives
  std::set<std::pair<std::string, std::string>> done;
  for (const SceneData& scene : level.scenes) {
    if (scene.bonus) {
      report.notes.push_back("scene " + scene.name +
                             ": a bonus road, where no hit ends the run: not checked");
      continue;
    }
    const std::size_t n = scene.codes.size();
    for (std::size_t p = 0; p < n; ++p) {
      const SegmentData* a0 = level.FindSegment(scene.codes[p]);
      const SegmentData* b0 = level.FindSegment(scene.codes[(p + 1) % n]);
      if (!a0 || !b0) continue;
      std::vector<const SegmentData*> as{a0}, bs{b0};
      for (const std::string& alt : a0->alternatives)
        if (const SegmentData* s = level.FindSegment(alt)) as.push_back(s);
      for (const std::string& alt : b0->alternatives)
        if (const SegmentData* s = level.FindSegment(alt)) bs.push_back(s);
      for (const SegmentData* a : as)
        for (const SegmentData* b : bs) {
          if (!a->ground || !b->ground || !done.insert({a->code, b->code}).second) continue;
          ++report.pairsChecked;
          const auto va = Variants(*a, options.maxVariants), vb = Variants(*b, options.maxVariants);
          bool reported = false;
          for (unsigned x : va) {
            for (unsigned y : vb) {
              const float za = 1 + 0.5f * a->length, zb = 1 + a->length + 0.5f * b->length;
              const Outcome o = Through(level, {{a, x, za}, {b, y, zb}}, params, options);
              if (o.through) continue;
              report.problems.push_back("scene " + scene.name + " positions " + std::to_string(p) + "-" +
                                        std::to_string((p + 1) % n) + ": " + a->code + VariantText(*a, x) +
                                        " then " + b->code + VariantText(*b, y) +
                                        ": no way through at speed " + speed + o.why);
              reported = true;
              break;
            }
            if (reported) break;
          }
        }
    }
  }
  return report;
}

Report CheckData(const std::string& dataRoot, const Options& options, platform::Engine* engine,
                 std::vector<std::string>& loadErrors) {
  Report report;
  const std::filesystem::path root(dataRoot);
  auto level = LevelData::Load(root / "track", loadErrors);
  auto characters = CharacterData::Load(root / "characters" / "characters.json", loadErrors);
  if (!level || !characters) return report;
  const CharacterEntry* hero = characters->Find("001");
  if (!hero) {
    loadErrors.push_back("characters.json: characters: has no character \"001\"");
    return report;
  }
  std::unique_ptr<platform::Engine> own;
  if (!engine) {
    own = std::make_unique<platform::Engine>();
    engine = own.get();
  }
  HeroTiming measured;
  std::string error;
  if (!MeasureHero(*engine, *hero, characters->gravity, options.speedGame, measured, error)) {
    loadErrors.push_back("measuring the hero: " + error);
    return report;
  }
  return Check(*level, *hero, characters->gravity, options, &measured);
}

}  // namespace fairness
